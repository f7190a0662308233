// The branches the caller may work in, for the branch switcher and the staff forms.

#include "server/http/account_json.h"
#include "server/http/routes.h"
#include "server/store/account_store.h"

namespace selvarinex::server {

namespace {
void listBranches(Call& call) {
  const Caller& caller = call.caller();
  AccountStore accounts(call.db(), call.now());
  const auto business = accounts.business(caller.businessId);
  nlohmann::ordered_json answer = nlohmann::ordered_json::array();
  for (const auto& branch : accounts.branchesOf(caller.businessId)) {
    if (caller.actsInEveryBranch() || branch.id == caller.homeBranchId)
      answer.push_back(branchJson(branch, business ? &*business : nullptr));
  }
  call.reply(answer);
}
}  // namespace

void registerBranchRoutes(Routes& routes) { routes.api.get("/branch/all", Access::signedIn(), listBranches); }

}  // namespace selvarinex::server
