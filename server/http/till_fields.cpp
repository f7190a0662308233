#include "server/http/till_fields.h"

#include <cctype>

#include "server/common/clock.h"
#include "server/common/local_time.h"
#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

bool isUuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphenPlace ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Shown back in a refusal only while it is short enough to read.
std::string quotedIfShort(const std::string& text) {
  return text.size() <= 60 ? "\"" + text + "\"" : "a text of " + std::to_string(text.size()) + " characters";
}

// The end of year 9999, the last instant a date-time can write.
constexpr long long kLastMs = 253'402'300'799'999;

long long minutesRoundedUp(long long ms) { return (ms + 59'999) / 60'000; }
}  // namespace

std::optional<std::string> readClientSaleId(const JsonFields& fields) {
  auto id = fields.optionalText("client_sale_id", {200, true});
  if (!id) return std::nullopt;
  if (!isUuidText(*id))
    throw HttpError::badRequest("Field 'client_sale_id' must be a UUID (hexadecimal digits in groups of 8-4-4-4-12 "
                                "joined by hyphens), not " +
                                quotedIfShort(*id));
  for (char& c : *id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

std::optional<long long> readSoldAt(const JsonFields& fields) {
  if (!fields.has("sold_at")) return std::nullopt;
  const Json& value = fields.value("sold_at");
  std::optional<long long> ms;
  if (value.is_number_integer() && value >= 0 && value <= kLastMs) ms = value.get<long long>();
  if (value.is_string()) ms = parseZonedDateTime(value.get<std::string>());
  if (!ms) {
    const std::string given = value.is_string() ? quotedIfShort(value.get<std::string>()) : value.dump();
    throw HttpError::badRequest("Field 'sold_at' must be epoch milliseconds or an ISO 8601 date-time with its zone "
                                "(2025-03-15T09:14:00+03:00), not " +
                                (given.size() <= 62 ? given : "that " + std::string(value.type_name())));
  }
  return ms;
}

void checkSoldAt(long long soldAtMs, long long nowMs, int utcOffsetMinutes) {
  const std::string shown = localDateTime(soldAtMs, utcOffsetMinutes);
  if (soldAtMs > nowMs + kTillClockAheadMs)
    throw HttpError::badRequest("The sale's time " + shown + " is " + std::to_string(minutesRoundedUp(soldAtMs - nowMs)) +
                                " minutes ahead of the server's clock; a till's clock may be at most " +
                                std::to_string(kTillClockAheadMs / 60'000) + " minutes ahead: set its time");
  if (soldAtMs < nowMs - kLateSaleDays * kDayMs)
    throw HttpError::badRequest("The sale's time " + shown + " is more than " + std::to_string(kLateSaleDays) +
                                " days ago; a sale can be recorded at most " + std::to_string(kLateSaleDays) +
                                " days after it was made");
}

}  // namespace selvarinex::server
