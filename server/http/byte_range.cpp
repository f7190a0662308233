/*
 * Decides which bytes a Range header asks for, given the size of the file. The header is stripped
 * of blanks, split at its first dash and read as either a suffix length or a first and last
 * position. Text that does not parse gives the whole file, and only a well-formed range that has
 * no byte in the file is unsatisfiable.
 */
#include "server/http/byte_range.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace selvarinex::server {

namespace {

std::optional<std::uint64_t> rangeBound(std::string_view text) {
  // Nineteen digits at most stay below the 64-bit limit of about 1.8e19, so the value cannot
  // overflow.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" is refused here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

RangeRequest byteRangeOf(std::string_view value, std::uint64_t size) {
  const RangeRequest whole;
  value = withoutBlanks(value);
  constexpr std::string_view unit = "bytes=";
  if (value.substr(0, unit.size()) != unit) return whole;
  const std::string_view ranges = withoutBlanks(value.substr(unit.size()));
  if (ranges.find(',') != std::string_view::npos) return whole;
  const auto dash = ranges.find('-');
  if (dash == std::string_view::npos) return whole;
  const std::string_view from = withoutBlanks(ranges.substr(0, dash));
  const std::string_view to = withoutBlanks(ranges.substr(dash + 1));

  if (from.empty()) {  // the last N bytes
    const auto suffix = rangeBound(to);
    if (!suffix) return whole;
    if (*suffix == 0 || size == 0) return {RangeRequest::Kind::unsatisfiable, {}};
    // A suffix longer than the file means all of it: "-500" over 200 bytes gives 0 to 199.
    const std::uint64_t count = std::min(*suffix, size);
    return {RangeRequest::Kind::part, {size - count, size - 1}};
  }
  const auto first = rangeBound(from);
  if (!first) return whole;
  std::uint64_t last = size == 0 ? 0 : size - 1;
  if (!to.empty()) {
    const auto end = rangeBound(to);
    if (!end || *end < *first) return whole;
    // An end past the file is cut back: "100-999" over 500 bytes gives 100 to 499.
    last = std::min(*end, last);
  }
  // This also catches every start in an empty file, where last is only a placeholder.
  if (*first >= size) return {RangeRequest::Kind::unsatisfiable, {}};
  return {RangeRequest::Kind::part, {*first, last}};
}

}  // namespace selvarinex::server
