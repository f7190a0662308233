#pragma once
// The application's "now", replaceable in tests so expiry, "Today" and countdowns are reproducible.

#include <QDate>
#include <QDateTime>

namespace platform {

class Clock {
 public:
  // The current local date and time (the fixed one while a FixedClock is alive).
  static QDateTime now();
  // The current local date.
  static QDate today() { return now().date(); }
};

// Fixes Clock::now() for its lifetime and restores the previous clock afterwards (nests).
class FixedClock {
 public:
  explicit FixedClock(QDateTime at);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  // Moves the fixed time to `at`.
  void set(QDateTime at);
  // Moves the fixed time forward by `seconds`.
  void advanceSeconds(qint64 seconds);

 private:
  QDateTime m_at;
  FixedClock* m_previous;
};

}  // namespace platform
