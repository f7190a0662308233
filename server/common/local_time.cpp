#include "server/common/local_time.h"
#include "server/common/clock.h"

#include <chrono>
#include <cstdio>
#include <map>

namespace selvarinex::server {

using namespace std::chrono;

namespace {
constexpr long long kMinuteMs = 60'000;

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

BusinessTimeZone defaultTimeZone() { return {"Africa/Nairobi", 180}; }

BusinessTimeZone timeZoneForCountry(const std::string& country) {
  static const std::map<std::string, BusinessTimeZone> zones{
      {"KENYA", {"Africa/Nairobi", 180}},
      {"MALAWI", {"Africa/Blantyre", 120}},
      {"LESOTHO", {"Africa/Maseru", 120}},
      {"NIGERIA", {"Africa/Lagos", 60}},
  };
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

long long localDayStartMs(long long epochMs, int utcOffsetMinutes) {
  const long long offset = utcOffsetMinutes * kMinuteMs;
  return floorDiv(epochMs + offset, kDayMs) * kDayMs - offset;
}

std::optional<long long> parseLocalDateTime(const std::string& text, int utcOffsetMinutes) {
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int consumed = 0;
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
  if (!date.ok()) return std::nullopt;
  const long long dayNumber = sys_days{date}.time_since_epoch().count();
  const long long local = dayNumber * kDayMs + ((h * 60LL + mi) * 60LL + s) * 1000LL;
  return local - utcOffsetMinutes * kMinuteMs;
}

}  // namespace selvarinex::server
