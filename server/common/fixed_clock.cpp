/*
 * Chooses the service's clock from the environment: system time, or one fixed instant.
 */
#include "server/common/fixed_clock.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "server/common/local_time.h"

namespace selvarinex::server {

namespace {
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<long long> parseFixedNow(const std::string& text) {
  // An ISO date such as "2025-03-15T09:30:00Z" is not a whole number, as parsing stops at the
  // first dash, so it goes on to the date parser. A negative number is refused outright.
  if (const auto ms = wholeNumber(text)) return *ms >= 0 ? ms : std::nullopt;
  return parseZonedDateTime(text);
}

std::shared_ptr<const Clock> clockFromEnvironment() {
  const char* fixed = std::getenv("SELVARINEX_FIXED_NOW");
  // An empty variable counts as unset.
  if (!fixed || !*fixed) return std::make_shared<SystemClock>();
  const auto nowMs = parseFixedNow(fixed);
  if (!nowMs) throw std::invalid_argument("SELVARINEX_FIXED_NOW must be epoch milliseconds or an ISO date-time with its zone");
  return std::make_shared<FixedClock>(*nowMs);
}

}  // namespace selvarinex::server
