/*
 * Checks single-shot timers under a hand-driven clock and under the real event loop, and the
 * growing waits of a backoff. While a ManualTimers object exists, timers started through
 * Timers::singleShot wait for advance or fireNext; without one, the event loop fires them.
 */
#include "platform/backoff.h"
#include "platform/timers.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using platform::ManualTimers;
using platform::Timers;

TEST(ManualTimers, RunWhatFallsDueInOrderAndNothingEarly) {
  ManualTimers timers;
  QObject owner;
  QStringList ran;
  Timers::singleShot(10s, &owner, [&] { ran << "10s"; });
  Timers::singleShot(5s, &owner, [&] {
    ran << "5s";
    Timers::singleShot(2s, &owner, [&] { ran << "5s+2s"; });  // started by a callback, due at 7 s
  });
  // Pending waits are listed soonest first, not in the order started.
  EXPECT_EQ(timers.pending(), (QList<std::chrono::milliseconds>{5s, 10s}));

  timers.advance(4999ms);
  EXPECT_TRUE(ran.isEmpty());
  // Moves the clock to 7 s, so one call runs the 5 s timer and also the one its callback starts,
  // due at 5 + 2 s.
  timers.advance(2001ms);
  EXPECT_EQ(ran, (QStringList{"5s", "5s+2s"}));
  // 10 s minus the 7 s already passed.
  EXPECT_EQ(timers.pending(), QList<std::chrono::milliseconds>{3s});
  EXPECT_TRUE(timers.fireNext());
  EXPECT_EQ(ran, (QStringList{"5s", "5s+2s", "10s"}));
  EXPECT_FALSE(timers.fireNext());
}

TEST(ManualTimers, ACancelledTimerOrOneWhoseOwnerIsGoneNeverRuns) {
  ManualTimers timers;
  int ran = 0;
  QObject owner;
  // Deleting the returned handle cancels the timer.
  delete Timers::singleShot(1s, &owner, [&] { ++ran; });
  {
    QObject shortLived;
    Timers::singleShot(1s, &shortLived, [&] { ++ran; });
  }
  EXPECT_TRUE(timers.pending().isEmpty());
  timers.advance(1min);
  EXPECT_EQ(ran, 0);
}

TEST(Timers, WithoutManualTimersTheEventLoopRunsThemOnceUnlessCancelled) {
  QObject owner;
  int ran = 0;
  int cancelledRan = 0;
  QPointer<QObject> handle = Timers::singleShot(0ms, &owner, [&] { ++ran; });
  delete Timers::singleShot(0ms, &owner, [&] { ++cancelledRan; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }));
  // One more round of events, so that a second firing would show up.
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(cancelledRan, 0);
  EXPECT_TRUE(handle.isNull());  // a fired timer leaves nothing behind
}

TEST(Backoff, DoublesUpToTheLimitAndStartsOverAfterAReset) {
  platform::Backoff backoff(5s, 5min);
  QList<std::chrono::milliseconds> waits;
  for (int i = 0; i < 8; ++i) waits << backoff.next();
  // The wait after 160 s would be 320 s and is held at the 300 s limit.
  EXPECT_EQ(waits, (QList<std::chrono::milliseconds>{5s, 10s, 20s, 40s, 80s, 160s, 300s, 300s}));
  backoff.reset();
  EXPECT_EQ(backoff.next(), 5s);
}

}  // namespace
