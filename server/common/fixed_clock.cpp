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

// "Z", "+03:00" or "-01:00" at the end of a date-time: its offset in minutes and where it starts.
std::optional<std::pair<int, std::size_t>> zoneSuffix(const std::string& text) {
  if (!text.empty() && text.back() == 'Z') return std::pair{0, text.size() - 1};
  if (text.size() < 6) return std::nullopt;
  const std::size_t at = text.size() - 6;
  const char sign = text[at];
  if ((sign != '+' && sign != '-') || text[at + 3] != ':') return std::nullopt;
  const auto hours = wholeNumber(std::string_view(text).substr(at + 1, 2));
  const auto minutes = wholeNumber(std::string_view(text).substr(at + 4, 2));
  if (!hours || !minutes || *hours > 14 || *minutes > 59) return std::nullopt;
  const int offset = static_cast<int>(*hours * 60 + *minutes);
  return std::pair{sign == '-' ? -offset : offset, at};
}
}  // namespace

std::optional<long long> parseFixedNow(const std::string& text) {
  if (const auto ms = wholeNumber(text)) return *ms >= 0 ? ms : std::nullopt;
  const auto zone = zoneSuffix(text);
  // A date alone is no instant; the zone must follow a time.
  if (!zone || zone->second <= 10) return std::nullopt;
  return parseLocalDateTime(text.substr(0, zone->second), zone->first);
}

std::shared_ptr<const Clock> clockFromEnvironment() {
  const char* fixed = std::getenv("SELVARINEX_FIXED_NOW");
  if (!fixed || !*fixed) return std::make_shared<SystemClock>();
  const auto nowMs = parseFixedNow(fixed);
  if (!nowMs) throw std::invalid_argument("SELVARINEX_FIXED_NOW must be epoch milliseconds or an ISO date-time with its zone");
  return std::make_shared<FixedClock>(*nowMs);
}

}  // namespace selvarinex::server
