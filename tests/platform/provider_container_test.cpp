/*
 * Exercises a container that builds shared objects from provider factories, keeps them, and
 * discards them when something they watched changes. The sample providers form a chain from
 * session to derived to secondLevel, with a reader beside it that looks at the session without
 * depending on it. Each of these factories reports to a global build counter, so the tests can
 * tell reuse from rebuilding as well as check values. The last part does the same for asynchronous
 * providers, whose factory is a coroutine that waits for a fake HTTP transport the test answers by
 * hand.
 */
#include "platform/provider.h"

#include "platform/fake_http_transport.h"
#include "platform/testing/await_task.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

// A service that records which session value it was built from.
class Counter : public Notifier<int> {
 public:
  explicit Counter(int start = 0) : Notifier<int>(start) {}
};

// Keeps the number seen at build time, so a test can tell an instance made before a session change
// from one made after it.
struct Derived {
  int fromSession;
};

std::map<QString, int> g_builds;  // provider name -> how many times its factory ran

// The object is already made when it is passed in, so a run is counted only if its construction
// succeeded.
template <typename T>
std::shared_ptr<T> counted(const char* name, std::shared_ptr<T> value) {
  ++g_builds[QString::fromUtf8(name)];
  return value;
}

const Provider<Counter> sessionProvider{"session", [](Ref&) { return counted("session", std::make_shared<Counter>()); }};
// watch() ties this instance to the session: when the session changes, the instance is out of date
// and has to be replaced.
const Provider<Derived> derivedProvider{"derived", [](Ref& ref) {
  return counted("derived", std::make_shared<Derived>(Derived{ref.watch(sessionProvider)->state()}));
}};
// Two steps away from the session: a session state of 3 gives 3 in derivedProvider and 30 here.
const Provider<Derived> secondLevelProvider{"secondLevel", [](Ref& ref) {
  return counted("secondLevel", std::make_shared<Derived>(Derived{ref.watch(derivedProvider)->fromSession * 10}));
}};
// read() takes the state once without depending on it, so a later session change leaves this
// instance in place.
const Provider<Derived> readerProvider{"reader", [](Ref& ref) {
  return counted("reader", std::make_shared<Derived>(Derived{ref.read(sessionProvider)->state()}));
}};
const Provider<Counter> settingsProvider{"settings", [](Ref&) { return counted("settings", std::make_shared<Counter>(5)); }};

class ProviderContainerTest : public ::testing::Test {
 protected:
  // The counts are global and would otherwise carry over from the previous test.
  void SetUp() override { g_builds.clear(); }
  int builds(const char* name) { return g_builds[QString::fromUtf8(name)]; }

  ProviderContainer container;
  QObject page;
};

TEST_F(ProviderContainerTest, CreatesLazilyOnceAndKeepsTheInstance) {
  EXPECT_FALSE(container.exists(sessionProvider));
  const auto first = container.read(sessionProvider);
  EXPECT_TRUE(container.exists(sessionProvider));
  EXPECT_EQ(container.read(sessionProvider), first);
  container.watch(sessionProvider, &page, [] {});
  // Both factories below ask for the session too, yet they must get the existing instance, so its
  // count stays at 1.
  container.read(derivedProvider);
  container.read(readerProvider);
  EXPECT_EQ(builds("session"), 1);
}

TEST_F(ProviderContainerTest, WatchersHearNotifierChangesUntilTheyAreGone) {
  QStringList heard;
  auto receiver = std::make_unique<QObject>();
  auto counter = container.watch(sessionProvider, receiver.get(), [&] { heard << "first callback"; });
  // Watching again from the same receiver replaces the callback instead of adding one.
  container.watch(sessionProvider, receiver.get(), [&](const std::shared_ptr<Counter>& c) {
    heard << QString::number(c->state());
  });

  counter->setState(1);
  EXPECT_EQ(heard, QStringList{"1"});
  // Destroying the receiver ends its subscription, so state 2 must not be added to the list.
  receiver.reset();
  counter->setState(2);
  EXPECT_EQ(heard, QStringList{"1"});

  container.watch(sessionProvider, &page, [&] { heard << "page"; });
  container.unwatch(sessionProvider, &page);
  counter->setState(3);
  EXPECT_EQ(heard, QStringList{"1"});
}

TEST_F(ProviderContainerTest, DependantIsRecreatedBeforeItsWatchersAreTold) {
  std::vector<int> seenByWatcher;
  // The callback reads the provider again, so it can record 42 only if the new instance is in
  // place before watchers are told.
  container.watch(derivedProvider, &page, [&] { seenByWatcher.push_back(container.read(derivedProvider)->fromSession); });
  const auto before = container.read(derivedProvider);

  container.read(sessionProvider)->setState(42);

  EXPECT_EQ(seenByWatcher, std::vector<int>{42});
  EXPECT_NE(container.read(derivedProvider), before);
  // One build for the first watch and one for the change to 42.
  EXPECT_EQ(builds("derived"), 2);
}

TEST_F(ProviderContainerTest, UnwatchedDependantIsRecreatedOnNextRead) {
  container.read(derivedProvider);
  container.read(sessionProvider)->setState(7);
  // With nobody watching, the change only drops the instance; the factory waits for the next read.
  EXPECT_FALSE(container.exists(derivedProvider));
  EXPECT_EQ(builds("derived"), 1);
  EXPECT_EQ(container.read(derivedProvider)->fromSession, 7);
  EXPECT_EQ(builds("derived"), 2);
}

TEST_F(ProviderContainerTest, ChangesRippleThroughChainsInOrder) {
  std::vector<int> seen;
  container.watch(secondLevelProvider, &page, [&] { seen.push_back(container.read(secondLevelProvider)->fromSession); });
  container.read(sessionProvider)->setState(3);
  container.read(sessionProvider)->setState(4);
  // One callback for each session change, 3 * 10 and then 4 * 10. A callback that ran before the
  // middle level was rebuilt would have shown an old value here.
  EXPECT_EQ(seen, (std::vector<int>{30, 40}));
  // The initial build plus one for each of the two changes, at both levels.
  EXPECT_EQ(builds("derived"), 3);
  EXPECT_EQ(builds("secondLevel"), 3);
}

TEST_F(ProviderContainerTest, NothingIsRecreatedWithoutAChange) {
  container.watch(derivedProvider, &page, [] {});
  const auto reader = container.read(readerProvider);
  container.read(settingsProvider)->setState(6);  // unrelated
  container.invalidate(settingsProvider);
  container.read(sessionProvider)->setState(1);   // only read, not watched, by readerProvider

  EXPECT_EQ(container.read(readerProvider), reader);
  EXPECT_EQ(builds("reader"), 1);
  // Built once by the watch and once for the session change; the settings changes add nothing.
  EXPECT_EQ(builds("derived"), 2);
}

TEST_F(ProviderContainerTest, InvalidateRecreatesWatchedProvidersAndTellsTheirWatchers) {
  int told = 0;
  const auto old = container.watch(sessionProvider, &page, [&] { ++told; });
  const auto derived = container.read(derivedProvider);
  old->setState(9);
  const auto oldDerived = container.read(derivedProvider);

  container.invalidate(sessionProvider);

  // One call for the change to 9 and one for the invalidation.
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(container.exists(sessionProvider));  // watched: recreated at once
  EXPECT_NE(container.read(sessionProvider), old);
  // The new instance starts at the factory's default of 0, so the 9 went away with the old one.
  EXPECT_EQ(container.read(sessionProvider)->state(), 0);
  EXPECT_FALSE(container.exists(derivedProvider));  // not watched: recreated on demand
  EXPECT_EQ(container.read(derivedProvider)->fromSession, 0);
  EXPECT_NE(derived, oldDerived);
}

TEST_F(ProviderContainerTest, DiscardedInstancesAreReleasedFromTheEventLoop) {
  // A weak pointer watches the instance without keeping it alive, so it shows when the last owner
  // lets go.
  std::weak_ptr<Counter> old = container.read(sessionProvider);
  container.invalidate(sessionProvider);
  EXPECT_FALSE(old.expired());  // still alive until the current call chain has unwound
  platform::testing::drainEvents();
  EXPECT_TRUE(old.expired());
}

TEST_F(ProviderContainerTest, OverridesReplaceFactories) {
  auto fixed = std::make_shared<Counter>(77);
  container.overrideWithValue(sessionProvider, fixed);
  EXPECT_EQ(container.read(derivedProvider)->fromSession, 77);
  // An overriding value is still a notifier: changing it from 77 to 78 has to replace the
  // dependant, just as with a factory-made session.
  fixed->setState(78);
  EXPECT_EQ(container.read(derivedProvider)->fromSession, 78);

  ProviderContainer other;
  other.overrideWith(sessionProvider, [](Ref&) { return std::make_shared<Counter>(-1); });
  EXPECT_EQ(other.read(sessionProvider)->state(), -1);
}

const Provider<Derived> failingProvider{"failing", [](Ref&) -> std::shared_ptr<Derived> {
  throw std::runtime_error("no backend");
}};
// Declared ahead so that loopA's factory can name it. The name is used only when the factory runs,
// after both objects have been constructed.
extern const Provider<Derived> loopB;
const Provider<Derived> loopA{"loopA", [](Ref& ref) { return ref.watch(loopB); }};
const Provider<Derived> loopB{"loopB", [](Ref& ref) { return ref.watch(loopA); }};

TEST_F(ProviderContainerTest, FactoryFailuresAndCyclesReachTheReader) {
  // The factory's own exception type must reach the caller, and the failed attempt must not count
  // as an existing instance.
  EXPECT_THROW(container.read(failingProvider), std::runtime_error);
  EXPECT_FALSE(container.exists(failingProvider));
  EXPECT_THROW(container.read(loopA), std::logic_error);
  EXPECT_FALSE(container.exists(loopA));
}

TEST_F(ProviderContainerTest, WatchersMayChangeTheRegistryWhileBeingTold) {
  // A watcher that invalidates another provider while notifications are being delivered.
  int settingsTold = 0;
  container.watch(settingsProvider, &page, [&] { ++settingsTold; });
  QObject other;
  // The session change rebuilds derived, whose watcher then invalidates settings. Settings is
  // watched too, so it is rebuilt at once: its watcher is told once and its factory has run twice.
  container.watch(derivedProvider, &other, [&] { container.invalidate(settingsProvider); });

  container.read(sessionProvider)->setState(1);

  EXPECT_EQ(settingsTold, 1);
  EXPECT_EQ(builds("settings"), 2);
}

TEST_F(ProviderContainerTest, RefReportsWhetherItsInstanceIsCurrent) {
  Ref kept;
  const Provider<Derived> keeper{"keeper", [&kept](Ref& ref) {
    kept = ref;
    return std::make_shared<Derived>(Derived{ref.watch(sessionProvider)->state()});
  }};
  container.read(keeper);
  EXPECT_TRUE(kept.isCurrent());
  // The factory assigns kept on each run, so this copy pins the handle of the first instance even
  // if keeper is built again.
  Ref stale = kept;
  container.read(sessionProvider)->setState(2);
  EXPECT_FALSE(stale.isCurrent());
  EXPECT_EQ(stale.read(sessionProvider)->state(), 2);  // reading through a stale handle still works
  // A default-constructed Ref was never handed out by a container, so reading through it must
  // throw.
  EXPECT_THROW(Ref().read(sessionProvider), std::logic_error);
}

// Scopes nest: instance() follows the innermost live scope and goes back to the previous container
// when that scope ends.
TEST(ProviderScope, InstallsAFreshProcessWideContainer) {
  ProviderContainer& outer = ProviderContainer::instance();
  {
    ProviderScope scope;
    EXPECT_EQ(&ProviderContainer::instance(), &scope.container());
    EXPECT_FALSE(ProviderContainer::instance().exists(sessionProvider));
    {
      ProviderScope inner;
      EXPECT_EQ(&ProviderContainer::instance(), &inner.container());
    }
    EXPECT_EQ(&ProviderContainer::instance(), &scope.container());
  }
  EXPECT_EQ(&ProviderContainer::instance(), &outer);
}

// ---- future providers ----

platform::FakeHttpTransport* g_http = nullptr;

// The Ref is taken by value so that the coroutine frame holds its own copy across co_await. The
// watch comes before the suspension, so a session change during the fetch already counts. A status
// other than 200 becomes an exception, which watchers see as the error state.
const FutureProvider<QByteArray> rolesProvider{"roles", [](Ref ref) -> QCoro::Task<QByteArray> {
  const int session = ref.watch(sessionProvider)->state();
  const auto response = co_await g_http->send(platform::HttpRequest{"GET", QUrl(QStringLiteral("http://h/roles/%1").arg(session))});
  if (response.status != 200) throw std::runtime_error("roles unavailable");
  co_return response.body;
}};

class FutureProviderTest : public ProviderContainerTest {
 protected:
  void SetUp() override {
    ProviderContainerTest::SetUp();
    // Must be set before rolesProvider is first read, because its factory dereferences this
    // pointer.
    g_http = &http;
  }
  void TearDown() override { g_http = nullptr; }
  platform::FakeHttpTransport http;
};

TEST_F(FutureProviderTest, LoadsThenHoldsDataOrError) {
  int told = 0;
  EXPECT_TRUE(container.watch(rolesProvider, &page, [&] { ++told; }).isLoading());
  // Answers the first request. The watcher is told before respond() returns, so the count can be
  // checked without running the event loop.
  http.respond(0, 200, "ADMIN,POS");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(*container.read(rolesProvider).dataOrNull(), "ADMIN,POS");

  container.invalidate(rolesProvider);  // fetches again
  EXPECT_TRUE(container.read(rolesProvider).isLoading());
  ASSERT_EQ(http.requests().size(), 2);
  http.respond(1, 500);
  EXPECT_EQ(container.read(rolesProvider).errorMessage(), "roles unavailable");
}

TEST_F(FutureProviderTest, RecomputesWhenWhatItWatchedChanges) {
  std::vector<AsyncValue<QByteArray>> seen;
  container.watch(rolesProvider, &page, [&](const AsyncValue<QByteArray>& roles) { seen.push_back(roles); });
  container.read(sessionProvider)->setState(2);  // the first fetch is still pending

  ASSERT_EQ(http.requests().size(), 2);
  EXPECT_EQ(http.requests().at(1).url.path(), "/roles/2");
  http.respond(0, 200, "stale");  // the discarded instance's answer changes nothing
  http.respond(1, 200, "fresh");
  // The first entry is the loading state of the restarted fetch, the second its answer; the answer
  // to the replaced fetch adds no entry.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].isLoading());
  EXPECT_EQ(*seen[1].dataOrNull(), "fresh");
  EXPECT_EQ(*container.read(rolesProvider).dataOrNull(), "fresh");
}

}  // namespace
