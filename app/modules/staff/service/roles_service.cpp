/*
 * Fetches the role catalogue with the session's token, or suspends for the long wait and then
 * throws when there is no session.
 */
#include "app/modules/staff/service/roles_service.h"

#include <QCoreApplication>
#include <coroutine>

#include "platform/timers.h"

namespace {
// Resumes the awaiting coroutine after `delay` (on the tests' manual clock
// while one runs).
struct Wait {
  std::chrono::milliseconds delay;
  // Not ready even for a zero delay, so the coroutine always suspends and is resumed from the
  // timer's callback, not from inside await_suspend.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) const {
    platform::Timers::singleShot(delay, QCoreApplication::instance(), [waiting] { waiting.resume(); });
  }
  void await_resume() const noexcept {}
};
}  // namespace

QCoro::Task<RoleList> fetchRoleCatalogue(ApiProvider client, std::optional<AuthData> session) {
  if (!session) {
    const Wait wait{kRolesWithoutSessionWait};
    co_await wait;
    throw UnauthorisedException(QStringLiteral("No session"));
  }
  const QString path = QStringLiteral("/users/roles/all");
  const QString accessToken = session->tokenData.accessToken;
  const Json answer = co_await client.get(path, accessToken);
  co_return getRoles(answer);
}
