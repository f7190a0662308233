#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selvarinex::server {

// The largest figures a request may carry, in every area: 10 million shillings for a price or an
// amount, 10 million units for a quantity. Far beyond any real shop, and far enough below the 64-bit
// range that totals of millions of them still fit.
inline constexpr long long kHighestAmountCents = 1'000'000'000;  // 10,000,000.00 shillings
inline constexpr long long kHighestQuantity = 10'000'000;

// The refusal of a figure above its bound, or none when it is within. `what` names the figure as a
// sentence begins ("The selling price of Amoxil 500"); the figure and the bound follow, grouped by
// thousands: "... (12,000,000.00) is above the highest allowed, 10,000,000.00".
std::optional<std::string> amountAboveHighest(std::string_view what, long long cents);
std::optional<std::string> quantityAboveHighest(std::string_view what, long long units);

// "12,000,000.00" and "12,000,000": figures as refusals show them.
std::string groupedAmount(long long cents);
std::string groupedCount(long long units);

}  // namespace selvarinex::server
