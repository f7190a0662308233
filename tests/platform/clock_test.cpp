/*
 * Checks that a FixedClock replaces the time Clock reports for as long as it lives, and that its
 * end brings back the clock that was in force before it.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

using platform::Clock;
using platform::FixedClock;

TEST(Clock, FixedClocksNestAndRestore) {
  const QDateTime monday(QDate(2024, 3, 4), QTime(9, 30));
  const QDateTime friday(QDate(2024, 3, 8), QTime(17, 0));
  {
    FixedClock outer(monday);
    EXPECT_EQ(Clock::now(), monday);
    EXPECT_EQ(Clock::today(), QDate(2024, 3, 4));
    {
      FixedClock inner(friday);
      EXPECT_EQ(Clock::now(), friday);
      inner.advanceSeconds(3600);
      EXPECT_EQ(Clock::now(), friday.addSecs(3600));
    }
    EXPECT_EQ(Clock::now(), monday);
    // The outer clock can still be moved after an inner one has ended.
    outer.set(friday);
    EXPECT_EQ(Clock::now(), friday);
  }
  // Back on the real clock.
  EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 60);
  EXPECT_EQ(Clock::now().timeSpec(), Qt::LocalTime);
}

}  // namespace
