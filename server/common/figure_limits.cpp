/*
 * Words the refusal of figures above the shared bounds and formats them with thousands separators.
 */
#include "server/common/figure_limits.h"

namespace selvarinex::server {

namespace {
std::string aboveHighest(std::string_view what, const std::string& figure, const std::string& highest) {
  return std::string(what) + " (" + figure + ") is above the highest allowed, " + highest;
}

std::string groupedDigits(unsigned long long value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Negating the lowest long long would overflow, so the subtraction is done in unsigned arithmetic,
// where it is well defined.
unsigned long long unsignedMagnitude(long long value) {
  return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}
}  // namespace

std::string groupedAmount(long long cents) {
  const unsigned long long whole = unsignedMagnitude(cents) / 100, fraction = unsignedMagnitude(cents) % 100;
  // The sign is written separately because the whole part may be zero: -5 cents gives "-0.05".
  return (cents < 0 ? "-" : "") + groupedDigits(whole) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

std::string groupedCount(long long units) { return (units < 0 ? "-" : "") + groupedDigits(unsignedMagnitude(units)); }

std::optional<std::string> amountAboveHighest(std::string_view what, long long cents) {
  // The bound itself is allowed, and negative amounts also pass, since only the upper end is
  // checked here.
  if (cents <= kHighestAmountCents) return std::nullopt;
  return aboveHighest(what, groupedAmount(cents), groupedAmount(kHighestAmountCents));
}

std::optional<std::string> quantityAboveHighest(std::string_view what, long long units) {
  if (units <= kHighestQuantity) return std::nullopt;
  return aboveHighest(what, groupedCount(units), groupedCount(kHighestQuantity));
}

}  // namespace selvarinex::server
