/*
 * Converts between epoch milliseconds and local date-time text by plain arithmetic with an offset
 * in minutes. Going out, the offset is added first, then the sum is split into a day number and
 * the time within that day. Coming in, the text is counted as if it were UTC and the offset is
 * subtracted last. Text that names its own zone takes the same path, with the offset read from its
 * suffix.
 */
#include "server/common/local_time.h"
#include "server/common/clock.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>
#include <map>

namespace selvarinex::server {

using namespace std::chrono;

namespace {
constexpr long long kMinuteMs = 60'000;

// Rounds down where C++ division rounds towards zero, so instants before 1970 fall on the right
// day: -1 ms divided by a day gives -1, not 0.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::optional<int> twoDigits(std::string_view text) {
  if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
      !std::isdigit(static_cast<unsigned char>(text[1])))
    return std::nullopt;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// "Z", "+03:00" or "-01:00" at the end of a date-time: its offset in minutes and where it starts.
std::optional<std::pair<int, std::size_t>> zoneSuffix(const std::string& text) {
  if (!text.empty() && text.back() == 'Z') return std::pair{0, text.size() - 1};
  if (text.size() < 6) return std::nullopt;
  // The suffix is six characters long, so in "2025-03-15T12:30:00+03:00" (25 characters) the sign
  // is at 19.
  const std::size_t at = text.size() - 6;
  const char sign = text[at];
  if ((sign != '+' && sign != '-') || text[at + 3] != ':') return std::nullopt;
  const auto hours = twoDigits(std::string_view(text).substr(at + 1, 2));
  const auto minutes = twoDigits(std::string_view(text).substr(at + 4, 2));
  // No zone is more than 14 hours from UTC. The sign covers the minutes too: "-01:30" gives -90.
  if (!hours || !minutes || *hours > 14 || *minutes > 59) return std::nullopt;
  const int offset = *hours * 60 + *minutes;
  return std::pair{sign == '-' ? -offset : offset, at};
}
}  // namespace

BusinessTimeZone defaultTimeZone() { return {"Africa/Nairobi", 180}; }

BusinessTimeZone timeZoneForCountry(const std::string& country) {
  static const std::map<std::string, BusinessTimeZone> zones{
      {"KENYA", {"Africa/Nairobi", 180}},
      {"MALAWI", {"Africa/Blantyre", 120}},
      {"LESOTHO", {"Africa/Maseru", 120}},
      {"NIGERIA", {"Africa/Lagos", 60}},
  };
  // The match is exact, so "Kenya" is not found and gets the default zone, as an unknown country
  // does.
  const auto found = zones.find(country);
  return found == zones.end() ? defaultTimeZone() : found->second;
}

std::string localDateTime(long long epochMs, int utcOffsetMinutes) {
  const long long local = epochMs + utcOffsetMinutes * kMinuteMs;
  const long long dayNumber = floorDiv(local, kDayMs);
  const long long msOfDay = local - dayNumber * kDayMs;
  const year_month_day date{sys_days{days{dayNumber}}};
  const long long seconds = msOfDay / 1000;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return buffer;
}

std::string localDayText(long long epochMs, int utcOffsetMinutes) {
  const std::string local = localDateTime(epochMs, utcOffsetMinutes);  // YYYY-MM-DDTHH:MM:SS
  return local.substr(8, 2) + "/" + local.substr(5, 2) + "/" + local.substr(0, 4);
}

long long localDayStartMs(long long epochMs, int utcOffsetMinutes) {
  const long long offset = utcOffsetMinutes * kMinuteMs;
  // With +03:00, 22:00 UTC on 5 March is 01:00 on the 6th; the floor gives local midnight, and
  // taking the offset off again gives 21:00 UTC on the 5th.
  return floorDiv(epochMs + offset, kDayMs) * kDayMs - offset;
}

std::optional<long long> parseLocalDateTime(const std::string& text, int utcOffsetMinutes) {
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int consumed = 0;
  // %n does not count in sscanf's result, so 3 means a full match. The width check refuses
  // "2024-3-5", which consumes 8 characters.
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &mo, &d, &consumed) != 3 || consumed != 10) return std::nullopt;
  if (text.size() > 10) {
    int timeConsumed = 0;
    const char* rest = text.c_str() + 10;
    if (std::sscanf(rest, "T%2u:%2u%n", &h, &mi, &timeConsumed) != 2) return std::nullopt;
    rest += timeConsumed;
    if (*rest == ':') {
      int secondsConsumed = 0;
      if (std::sscanf(rest, ":%2u%n", &s, &secondsConsumed) != 1) return std::nullopt;
      rest += secondsConsumed;
      if (*rest == '.') {
        ++rest;
        while (*rest >= '0' && *rest <= '9') ++rest;
      }
    }
    if (*rest != '\0' || h > 23 || mi > 59 || s > 59) return std::nullopt;
  }
  const year_month_day date{year{y}, month{mo}, day{d}};
  // Refuses dates that only the calendar rules out, such as 30 February.
  if (!date.ok()) return std::nullopt;
  const long long dayNumber = sys_days{date}.time_since_epoch().count();
  const long long local = dayNumber * kDayMs + ((h * 60LL + mi) * 60LL + s) * 1000LL;
  return local - utcOffsetMinutes * kMinuteMs;
}

std::optional<long long> parseZonedDateTime(const std::string& text) {
  const auto zone = zoneSuffix(text);
  // A date alone is no instant; the zone must follow a time.
  if (!zone || zone->second <= 10) return std::nullopt;
  // The suffix must go first, since parseLocalDateTime refuses trailing text.
  return parseLocalDateTime(text.substr(0, zone->second), zone->first);
}

}  // namespace selvarinex::server
