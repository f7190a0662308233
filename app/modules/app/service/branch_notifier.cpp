/*
 * Requests the branch list at construction when there is a session, and turns the answer or the
 * exception into the notifier's state.
 */
#include "app/modules/app/service/branch_notifier.h"

#include "platform/launch.h"
#include "platform/lifetime.h"

BranchNotifier::BranchNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<BranchesState>(BranchesState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "branches");
}

QCoro::Task<> BranchNotifier::init() {
  // Taken before the co_await: the notifier can be destroyed during the request, and then its
  // state must not be touched.
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/branch/all");
  const QString accessToken = token();
  try {
    const Json answer = co_await api.get(path, accessToken);
    if (!self) co_return;
    setState(BranchesState::data(branchListFromApi(answer)));
  } catch (...) {
    if (self) setState(BranchesState::error(std::current_exception()));
  }
}
