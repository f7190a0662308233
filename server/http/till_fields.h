#pragma once

#include <optional>
#include <string>

#include "server/http/json_fields.h"

namespace selvarinex::server {

// What a till adds to a checkout so that a sale made while offline can be sent late, and more than
// once: its own id for the sale and the moment the sale was made.

// A till may run this far ahead of the server's clock; a sale is recorded at most this long after it was made.
inline constexpr long long kTillClockAheadMs = 5 * 60'000;
inline constexpr long long kLateSaleDays = 30;

// "client_sale_id": a UUID in its text form (8-4-4-4-12 hexadecimal digits, either case), given back
// in lower case so one sale has one spelling. None when absent or null; 400 with the reason otherwise.
std::optional<std::string> readClientSaleId(const JsonFields& fields);

// "sold_at": epoch milliseconds (a JSON integer) or an ISO 8601 date-time with its zone
// ("2025-03-15T09:14:00+03:00", "2025-03-15T06:14:00.250Z"), as epoch milliseconds. None when absent
// or null; 400 with the reason otherwise.
std::optional<long long> readSoldAt(const JsonFields& fields);

// Refuses a moment more than kTillClockAheadMs ahead of `nowMs` or more than kLateSaleDays days
// before it; the refusal shows the moment in the shop's time.
void checkSoldAt(long long soldAtMs, long long nowMs, int utcOffsetMinutes);

}  // namespace selvarinex::server
