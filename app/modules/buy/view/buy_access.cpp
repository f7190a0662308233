/*
 * Works out the business from the session, or from the stored branch when there is none, and
 * answers from it who may buy and which distributors are listed.
 */
#include "app/modules/buy/view/buy_access.h"

#include "configuration/src/data_models/json_text_form.h"

std::optional<Business> currentBusiness(const AuthData* session, const std::optional<Branch>& storedBranch) {
  // A session settles it even when its branch has no business; the stored branch is then not
  // tried.
  if (session) return session->branch.business;
  return storedBranch ? storedBranch->business : std::nullopt;
}

QStringList sessionRoles(const AuthData* session) { return session ? session->userSettings.roles : QStringList(); }

bool isPharmacy(const std::optional<Business>& business) {
  return business && business->type == QStringLiteral("PHARMACY");
}

bool isTestBusiness(const std::optional<Business>& business) {
  return business && jsonTextForm(business->test) == QStringLiteral("true");
}

DistributorList distributorsShownTo(const DistributorList& distributors, bool testBusiness) {
  if (testBusiness) return distributors;
  DistributorList shown;
  for (const Distributor& distributor : distributors)
    if (distributor.test != true) shown.push_back(distributor);
  return shown;
}
