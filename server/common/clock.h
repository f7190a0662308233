#pragma once

#include <atomic>
#include <chrono>

namespace selvarinex::server {

inline constexpr long long kHourMs = 3'600'000;
inline constexpr long long kDayMs = 86'400'000;

// "Now" as epoch milliseconds. Injected so tests can move time forward to expire tokens and codes.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual long long nowMs() const = 0;
};

class SystemClock : public Clock {
 public:
  long long nowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

// System time plus an offset that only ever moves forward.
class AdjustableClock : public SystemClock {
 public:
  long long nowMs() const override { return SystemClock::nowMs() + offset_.load(); }
  void advance(std::chrono::milliseconds by) { offset_ += by.count(); }

 private:
  std::atomic<long long> offset_{0};
};

}  // namespace selvarinex::server
