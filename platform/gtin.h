#pragma once
// GTIN-8/12/13/14 (EAN-8, UPC-A, EAN-13, ITF-14): the codes on packs, with their mod-10 check digit.
// Header only and free of Qt, so the server checks codes exactly as the application does.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether a code has a GTIN's length (its digits are not looked at).
constexpr bool isGtinLength(std::size_t length) { return length == 8 || length == 12 || length == 13 || length == 14; }

// The check digit that completes `body` (a GTIN without its last digit; digits only): from the right,
// digits weigh 3, 1, 3, ...; the check digit brings the sum up to a multiple of 10.
constexpr char gtinCheckDigit(std::string_view body) {
  int sum = 0;
  bool triple = true;
  for (auto at = body.rbegin(); at != body.rend(); ++at, triple = !triple) sum += (*at - '0') * (triple ? 3 : 1);
  return char('0' + (10 - sum % 10) % 10);
}

// Why `code` is not a GTIN, in words that follow "is not a valid GTIN: "; none when it is one.
inline std::optional<std::string> gtinProblem(std::string_view code) {
  if (code.empty()) return std::string("it is empty");
  for (const char c : code)
    if (c < '0' || c > '9') return std::string("it may hold digits only");
  if (!isGtinLength(code.size()))
    return "it has " + std::to_string(code.size()) + " digits, where a GTIN has 8, 12, 13 or 14";
  const char expected = gtinCheckDigit(code.substr(0, code.size() - 1));
  if (code.back() == expected) return std::nullopt;
  std::string problem = "the check digit should be 0";
  problem.back() = expected;
  return problem;
}

inline bool isValidGtin(std::string_view code) { return !gtinProblem(code); }

// "Barcode 5012345678901 is not a valid GTIN: the check digit should be 0"; empty for a valid code.
inline std::string gtinRefusal(std::string_view code) {
  const auto problem = gtinProblem(code);
  return problem ? "Barcode " + std::string(code) + " is not a valid GTIN: " + *problem : std::string();
}

}  // namespace platform
