#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace selvarinex::server {

// Money is kept as integer cents and answered as a JSON number with a fraction (500.0, 12.5).
nlohmann::ordered_json centsToJson(long long cents);

// Reads an amount sent as a JSON number (or as a decimal text, as some records carry it).
// Gives none for anything else, for negative or absurd amounts, and for more than two decimals.
// Bound what it gives with amountAboveHighest (figure_limits.h).
std::optional<long long> centsFromJson(const nlohmann::ordered_json& value);

// "1234.50": two decimals, no grouping; for records that carry amounts as text.
std::string centsToText(long long cents);

// "Ksh 1234.50": an amount inside a message for the shop.
std::string shillings(long long cents);

}  // namespace selvarinex::server
