/*
 * Small text checks and clean-ups that work byte by byte and ignore the locale, so UTF-8
 * characters outside ASCII pass through unchanged.
 */
#include "server/common/text.h"

#include <algorithm>

namespace selvarinex::server {

std::string asciiLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
  return lower;
}

std::string trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool hasControlCharacters(std::string_view text) {
  // Taken as unsigned, since with a signed char the bytes of UTF-8 letters would be negative and
  // count as below 0x20.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool looksLikeEmail(std::string_view text) {
  if (text.size() < 5 || text.size() > 254 || hasControlCharacters(text)) return false;
  if (text.find(' ') != std::string_view::npos) return false;
  const auto at = text.find('@');
  if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
  const auto domain = text.substr(at + 1);
  const auto dot = domain.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

}  // namespace selvarinex::server
