#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "server/common/text.h"

namespace selvarinex::server {

// Sorts records by a name as the shop reads it (ASCII letters case-folded), then by id. Done here
// rather than in SQL: the engines' collations disagree on case and punctuation. Each name is folded
// once, not once per comparison.
template <typename Record, typename NameOf>
void sortByName(std::vector<Record>& records, NameOf nameOf) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) keys.emplace_back(asciiLower(nameOf(records[i])), i);
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    const int order = a.first.compare(b.first);
    return order != 0 ? order < 0 : records[a.second].id < records[b.second].id;
  });
  std::vector<Record> sorted;
  sorted.reserve(records.size());
  for (const auto& key : keys) sorted.push_back(std::move(records[key.second]));
  records = std::move(sorted);
}

}  // namespace selvarinex::server
