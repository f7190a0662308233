/*
 * Turns query parameters into bounded numbers and builds the page request of a history from them.
 */
#include "server/http/paging.h"

#include <charconv>
#include <limits>

#include "server/http/http_error.h"

namespace selvarinex::server {

long long queryNumber(Call& call, const std::string& name, long long lowest, long long highest, long long fallback) {
  const auto text = call.optionalQuery(name);
  if (!text) return fallback;
  // from_chars stops at the first character that does not fit, so "12x" is caught only by
  // comparing `end` with the end of the text.
  long long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < lowest || value > highest)
    throw HttpError::badRequest("\"" + name + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                                std::to_string(highest));
  return value;
}

PageRequest pageRequest(Call& call) {
  PageRequest page;
  page.limit = queryNumber(call, "limit", 1, kLargestPage, kDefaultPage);
  // Left empty when absent; the fallback 0 is never used.
  if (call.optionalQuery("before")) page.before = queryNumber(call, "before", 1, std::numeric_limits<Id>::max(), 0);
  return page;
}

}  // namespace selvarinex::server
