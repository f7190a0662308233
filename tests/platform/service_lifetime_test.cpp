/*
 * Shows that a coroutine waiting for an HTTP answer may resume after its owner is destroyed
 * without touching that owner. A provider builds a service that sends its request at once; the
 * tests discard the service or the whole registry, drain the events so that the deletion happens,
 * and only then answer. The fake transport keeps requests by index in the order sent, so answers
 * can come late or out of order.
 */
#include "platform/fake_http_transport.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/provider.h"
#include "platform/testing/await_task.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::FakeHttpTransport;
using platform::HttpRequest;

int g_destroyed = 0;
FakeHttpTransport* g_http = nullptr;

class Session : public Notifier<int> {
 public:
  Session() : Notifier<int>(1) {}
};

// A service in the usual shape: it starts its fetch when created and writes the answer into its state.
class FetchingService : public Notifier<AsyncValue<QByteArray>> {
 public:
  FetchingService(platform::HttpTransport& http, int session) : m_http(http), m_session(session) {
    platform::launch(init(), "fetch");
  }
  ~FetchingService() override { ++g_destroyed; }

  QCoro::Task<> init() {
    // Must be taken before the first co_await, while this is certainly valid; after resuming, self
    // is checked before any member is used.
    auto self = platform::alive(this);
    const HttpRequest request{"GET", QUrl(QStringLiteral("http://h/stock?session=%1").arg(m_session))};
    try {
      const auto response = co_await m_http.send(request);
      if (!self) co_return;
      setState(AsyncValue<QByteArray>::data(response.body));
    } catch (...) {
      // A failed request also resumes the coroutine late, so this path needs the same check.
      if (!self) co_return;
      setState(AsyncValue<QByteArray>::error(std::current_exception()));
    }
  }

 private:
  platform::HttpTransport& m_http;
  int m_session;
};

const Provider<Session> sessionProvider{"session", [](Ref&) { return std::make_shared<Session>(); }};
// Watching the session ties the service to it: a new session state discards the service and builds
// another with the new number.
const Provider<FetchingService> serviceProvider{"service", [](Ref& ref) {
  return std::make_shared<FetchingService>(*g_http, ref.watch(sessionProvider)->state());
}};

class ServiceLifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's container is destroyed after TearDown and may still raise the count, so it is
    // zeroed here.
    g_destroyed = 0;
    g_http = &http;
  }
  void TearDown() override { g_http = nullptr; }

  FakeHttpTransport http;  // outlives the registry, as the real transport does
  // Held by pointer so that a test can destroy the registry early.
  std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>();
  QObject page;
};

TEST_F(ServiceLifetimeTest, LateAnswerForADiscardedServiceTouchesNothing) {
  QByteArray shown;
  container->watch(serviceProvider, &page, [&] {
    if (auto body = container->read(serviceProvider)->state().dataOrNull()) shown = *body;
  });
  container->read(sessionProvider)->setState(2);  // discards the service while its request is pending
  platform::testing::drainEvents();
  ASSERT_EQ(g_destroyed, 1);

  // Request 1 belongs to the rebuilt service, request 0 to the discarded one.
  http.respond(1, 200, "for session 2");
  http.respond(0, 200, "for session 1");  // arrives after the destruction
  EXPECT_EQ(shown, "for session 2");
  EXPECT_EQ(container->read(serviceProvider)->state().dataOrNull()->data(), QByteArray("for session 2"));
}

TEST_F(ServiceLifetimeTest, LateFailureForADiscardedServiceTouchesNothing) {
  container->read(serviceProvider);
  container->invalidate(serviceProvider);
  platform::testing::drainEvents();
  ASSERT_EQ(g_destroyed, 1);
  http.failSocket(0);
  EXPECT_EQ(http.pendingCount(), 0);
}

TEST_F(ServiceLifetimeTest, AnswersAfterTheWholeRegistryIsGone) {
  container->read(serviceProvider);
  container.reset();
  platform::testing::drainEvents();
  ASSERT_EQ(g_destroyed, 1);
  http.respond(0, 200, "nobody left");
}

// An owner that is not a QObject uses a LifetimeGuard member instead of a QPointer.
struct PlainOwner {
  QCoro::Task<> fetch(FakeHttpTransport& http) {
    const auto token = guard.token();
    const auto response = co_await http.send(HttpRequest{"GET", QUrl("http://h/x")});
    if (!token) co_return;
    body = response.body;
  }
  platform::LifetimeGuard guard;
  QByteArray body;
};

TEST_F(ServiceLifetimeTest, LifetimeGuardTokensExpireWithTheirOwner) {
  auto kept = std::make_unique<PlainOwner>();
  auto dropped = std::make_unique<PlainOwner>();
  platform::launch(kept->fetch(http), "kept");
  platform::launch(dropped->fetch(http), "dropped");
  // Destroys the owner while its coroutine is suspended; the token lives in the coroutine frame
  // and reports the loss.
  dropped.reset();
  http.respond(1, 200, "late");
  http.respond(0, 200, "kept");
  EXPECT_EQ(kept->body, "kept");

  // A copied owner needs a live guard of its own.
  const PlainOwner copy = *kept;
  EXPECT_TRUE(copy.guard.token());
}

}  // namespace
