#pragma once

#include <limits>

namespace selvarinex::server {

// Totals of money and quantities that never wrap: beyond the 64-bit range they stop at its end.
// Stored figures may come from older versions or other programs, so a total is never trusted to fit.
inline long long saturated(__int128 value) {
  constexpr long long kMost = std::numeric_limits<long long>::max();
  constexpr long long kLeast = std::numeric_limits<long long>::min();
  return value > kMost ? kMost : value < kLeast ? kLeast : static_cast<long long>(value);
}

inline long long saturatingAdd(long long a, long long b) { return saturated(static_cast<__int128>(a) + b); }

}  // namespace selvarinex::server
