#pragma once

#include <optional>
#include <string>

namespace selvarinex::server {

// libstdc++ 12 has no time-zone database, so each business keeps its IANA zone name for display and
// a fixed UTC offset for arithmetic. Every zone we serve (East, Central and West Africa) has no
// daylight saving, so the fixed offset is exact.
struct BusinessTimeZone {
  std::string name;
  int utcOffsetMinutes = 0;
};

BusinessTimeZone defaultTimeZone();  // Africa/Nairobi, +03:00

// The zone of a business registered in the given country (as the registration offers them).
BusinessTimeZone timeZoneForCountry(const std::string& country);

// "2024-03-05T14:22:10": the shop's local date-time, no zone designator.
std::string localDateTime(long long epochMs, int utcOffsetMinutes);

// "05/03/2024": the shop's local day as day/month/year, the way the application writes days for people
// (receipts, the stock file's expiry dates).
std::string localDayText(long long epochMs, int utcOffsetMinutes);

// Epoch milliseconds of the local midnight that starts the day holding the instant.
long long localDayStartMs(long long epochMs, int utcOffsetMinutes);

// Reads "YYYY-MM-DDTHH:MM:SS" (seconds and fraction optional) or "YYYY-MM-DD" as local time.
std::optional<long long> parseLocalDateTime(const std::string& text, int utcOffsetMinutes);

// Reads an ISO 8601 date-time that names its zone ("2025-03-15T09:30:00Z", "2025-03-15T12:30:00+03:00")
// as epoch milliseconds. None for anything else, a date alone or a date-time without its zone included.
std::optional<long long> parseZonedDateTime(const std::string& text);

}  // namespace selvarinex::server
