/*
 * Answers each permission question by comparing the user's roles with a fixed set of role names,
 * where one match is enough.
 */
#include "configuration/src/roles_utils.h"

#include <initializer_list>

namespace {

// The match is exact and case-sensitive, so "admin" does not count as "ADMIN"; an empty role list
// gives false.
bool hasAnyRole(const QStringList& roles, std::initializer_list<const char*> wanted) {
  for (const char* role : wanted) {
    if (roles.contains(QLatin1String(role))) return true;
  }
  return false;
}

}  // namespace

bool showManageStockAction(const QStringList& roles) { return hasAnyRole(roles, {"ALL", "ADMIN", "MANAGE", "STOCK"}); }

bool showPosAction(const QStringList& roles) { return hasAnyRole(roles, {"ALL", "ADMIN", "MANAGE", "SALES", "POS"}); }

bool showDistributorsAction(const QStringList& roles) {
  return hasAnyRole(roles, {"ALL", "ADMIN", "SALES", "PROCUREMENT"});
}

bool showBidsAction(const QStringList& roles) { return hasAnyRole(roles, {"ALL", "ADMIN", "SALES", "BIDDING"}); }

bool showBusinessActions(const QStringList& roles) { return hasAnyRole(roles, {"ALL", "ADMIN", "MANAGE"}); }

// A user holding only "SALES" gets just Dashboard and Account here, although showPosAction is true
// for the same list. The business type matters only once the role check has passed.
QStringList getDesktopDestinations(const QString& businessType, const QStringList& roles) {
  if (!hasAnyRole(roles, {"ALL", "ADMIN", "MANAGE"})) return {QStringLiteral("Dashboard"), QStringLiteral("Account")};
  const QString tradeDestination = businessType == QLatin1String("PHARMACY") ? QStringLiteral("Buy") : QStringLiteral("Bidding");
  return {QStringLiteral("Dashboard"), QStringLiteral("Pos"),        QStringLiteral("Stock"),  QStringLiteral("Bulk Upload"),
          QStringLiteral("Orders"),    tradeDestination,             QStringLiteral("Account")};
}
