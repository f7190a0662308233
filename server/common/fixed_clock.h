#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/common/clock.h"

namespace selvarinex::server {

// A clock stopped at one instant, so "today" is a known day for demos, screenshots and tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(long long nowMs) : nowMs_(nowMs) {}
  long long nowMs() const override { return nowMs_; }

 private:
  long long nowMs_;
};

// Reads a fixed "now": epoch milliseconds ("1742030400000") or an ISO 8601 date-time with its zone
// ("2025-03-15T09:30:00Z", "2025-03-15T12:30:00+03:00"). None for anything else.
std::optional<long long> parseFixedNow(const std::string& text);

// The system clock, or a FixedClock when SELVARINEX_FIXED_NOW is set (for tests only; a malformed
// value stops the start with std::invalid_argument rather than running on the wrong day).
std::shared_ptr<const Clock> clockFromEnvironment();

}  // namespace selvarinex::server
