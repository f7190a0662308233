#pragma once

#include <optional>
#include <string>

#include "server/common/ids.h"
#include "server/http/call.h"

namespace selvarinex::server {

// Long histories are answered a page at a time, newest page first, each page oldest first.
// "?before=<id>" asks for the page older than that record, "&limit=" for its size; a client follows
// the oldest record of each page until a page is empty.
struct PageRequest {
  long long limit = 0;
  std::optional<Id> before;
};

inline constexpr long long kDefaultPage = 1000;
inline constexpr long long kLargestPage = 5000;

PageRequest pageRequest(Call& call);

// A whole number from the query, within bounds (400 naming the key otherwise); `fallback` when absent.
long long queryNumber(Call& call, const std::string& name, long long lowest, long long highest, long long fallback);

}  // namespace selvarinex::server
