#pragma once
// Who sees what on the buying pages: only pharmacies buy, and a real business never sees the test
// distributors (a test business sees them all, so test orders stay among test businesses).

#include "app/modules/buy/model/purchase_state.h"
#include "configuration/src/data_models/authprops_data.h"

#include <QStringList>

#include <optional>

// The business of the session's branch; without a session, the one of the branch kept from last time.
std::optional<Business> currentBusiness(const AuthData* session, const std::optional<Branch>& storedBranch);
// The signed-in user's roles; none without a session.
QStringList sessionRoles(const AuthData* session);

bool isPharmacy(const std::optional<Business>& business);
// The business's "test" value, taken as text, reads as true (true or "true").
bool isTestBusiness(const std::optional<Business>& business);
// The distributors a business may order from, in list order.
DistributorList distributorsShownTo(const DistributorList& distributors, bool testBusiness);
