#pragma once
// Who may do what: the actions and the navigation destinations a user's roles allow. Each rule is a
// pure function of the role list (and, for destinations, of the business type); the backend enforces
// the same rules, these only decide what the window offers.

#include <QString>
#include <QStringList>

// Stock actions of the dashboard.
bool showManageStockAction(const QStringList& roles);
// Point-of-sale actions of the dashboard.
bool showPosAction(const QStringList& roles);
// The distributor list of the purchasing screen.
bool showDistributorsAction(const QStringList& roles);
// The bids entry of the purchasing screen.
bool showBidsAction(const QStringList& roles);
// The business actions of the settings screen.
bool showBusinessActions(const QStringList& roles);

// The names of the navigation destinations, in display order. Only owners and managers ("ALL",
// "ADMIN", "MANAGE") get the working destinations; a pharmacy buys ("Buy"), every other business
// type follows bids ("Bidding").
QStringList getDesktopDestinations(const QString& businessType, const QStringList& roles);
