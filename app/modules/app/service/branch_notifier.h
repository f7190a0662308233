#pragma once
// The business's branches, for the branch switcher and the staff screens. Recreated with every session
// value, so a branch switch fetches the list again (with the new branch in X-Branch-Id).
#include "app/modules/app/model/branch_list.h"
#include "app/modules/authentication/service/session_service.h"
#include "platform/async_value.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <qcoro/qcorotask.h>

using BranchesState = AsyncValue<BranchList>;

class BranchNotifier : public Notifier<BranchesState>, public SessionService {
  Q_OBJECT
 public:
  // Starts the fetch at once when there is a session; without one the list stays loading.
  BranchNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "/branch/all". A failure becomes the error value (the switcher offers to try again).
  QCoro::Task<> init();
};

inline const Provider<BranchNotifier> branchesServiceProvider{"branchesServiceProvider", [](Ref& ref) {
  return std::make_shared<BranchNotifier>(ref, watchSession(ref));
}};
