/*
 * Checks how a service built on the session is created, replaced and discarded, using a small
 * probe whose provider watches the session. Signing in yields a probe that fetches the branch
 * list, and changing the branch yields another with the new branch header. A request can outlive
 * the probe that sent it, so the second test answers one after its probe is gone.
 */
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/authentication/service/session_service.h"
#include "platform/async_value.h"
#include "platform/lifetime.h"
#include "platform/notifier.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

// The shape every business service takes: created from the session, one fetch when it has one.
class ProbeNotifier : public Notifier<AsyncValue<Json>>, public SessionService {
 public:
  ProbeNotifier(Ref ref, std::optional<AuthData> session) : SessionService(std::move(ref), std::move(session)) {
    if (hasSession()) platform::launch(init(), "probe");
  }
  QCoro::Task<> init() {
    auto self = platform::alive(this);
    const QString path = QStringLiteral("/branch/all");
    const QString bearer = token();
    // The locals live in the coroutine frame, so the client and its arguments outlast a probe
    // destroyed during the wait.
    const ApiProvider client = api;
    const Json answer = co_await client.get(path, bearer);
    // After the wait `this` may be gone; the guard must come before setState() touches it.
    if (!self) co_return;
    setState(AsyncValue<Json>::data(answer));
  }
};

const Provider<ProbeNotifier> probeServiceProvider{
    "probeServiceProvider", [](Ref& ref) { return std::make_shared<ProbeNotifier>(ref, watchSession(ref)); }};

class SessionServiceTest : public SessionTest {
 protected:
  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }
  std::shared_ptr<ProbeNotifier> probe() { return container().read(probeServiceProvider); }
};

TEST_F(SessionServiceTest, ServicesAreCreatedFromEachSessionValue) {
  QObject page;
  container().watch(probeServiceProvider, &page, [] {});
  EXPECT_FALSE(probe()->hasSession());
  EXPECT_TRUE(http->requests().isEmpty());  // nothing to fetch without a session

  auto signIn = auth()->newLogin(kEmail, kPassword);
  http->respondLast(200, bytes(signInAnswer()));
  awaitTask(std::move(signIn));
  platform::testing::drainEvents();
  ASSERT_TRUE(probe()->hasSession());
  EXPECT_EQ(probe()->token(), kToken);
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "11");
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");

  Branch westlands;
  westlands.id = 12;
  // Holding the old probe keeps its address from being reused, so the inequality below proves a
  // new object.
  const auto before = probe();
  auth()->changeBranch(westlands);
  platform::testing::drainEvents();
  EXPECT_NE(probe(), before);
  EXPECT_EQ(http->lastRequest().url.path(), "/api/branch/all");
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "12");
}

TEST_F(SessionServiceTest, ADiscardedServiceIgnoresItsLateAnswer) {
  auto signIn = auth()->newLogin(kEmail, kPassword);
  http->respondLast(200, bytes(signInAnswer()));
  awaitTask(std::move(signIn));

  // Weak, because a shared pointer here would itself keep the probe alive and expired() could not
  // turn true.
  std::weak_ptr<ProbeNotifier> first = probe();
  const int firstFetch = int(http->requests().size()) - 1;
  Branch other;
  other.id = 12;
  auth()->changeBranch(other);
  platform::testing::drainEvents();
  http->respond(firstFetch, 200, "[]");
  EXPECT_TRUE(first.expired());
}

}  // namespace
