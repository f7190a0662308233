#include "server/common/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace selvarinex::server {

namespace {
// What a figure may be at all, so its cents fit in 64 bits; what a request may carry is far less
// (figure_limits.h), and is checked by the caller so the refusal can name the figure.
constexpr double kMaxAmount = 1e14;

std::optional<long long> centsFromDouble(double amount) {
  if (!std::isfinite(amount) || amount < 0 || amount > kMaxAmount) return std::nullopt;
  const double cents = amount * 100.0;
  const double rounded = std::round(cents);
  // Only the error of the binary fraction itself is forgiven (a few units in the last place), so a
  // tenth of a cent is refused at any size instead of being rounded away.
  if (std::fabs(cents - rounded) > std::max(1e-6, 8 * std::numeric_limits<double>::epsilon() * std::fabs(cents)))
    return std::nullopt;
  return static_cast<long long>(rounded);
}
}  // namespace

nlohmann::ordered_json centsToJson(long long cents) { return static_cast<double>(cents) / 100.0; }

std::optional<long long> centsFromJson(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(kMaxAmount))
      return std::nullopt;
    const long long whole = value.get<long long>();
    if (whole < 0 || whole > static_cast<long long>(kMaxAmount)) return std::nullopt;
    return whole * 100;
  }
  if (value.is_number_float()) return centsFromDouble(value.get<double>());
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    double amount = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, amount);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return centsFromDouble(amount);
  }
  return std::nullopt;
}

std::string centsToText(long long cents) {
  const bool negative = cents < 0;
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100, magnitude % 100);
  return buffer;
}

std::string shillings(long long cents) { return "Ksh " + centsToText(cents); }

}  // namespace selvarinex::server
