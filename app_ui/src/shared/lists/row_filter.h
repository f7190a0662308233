#pragma once
// Which rows of a long list a model shows: all of them, or those a search kept. Searches keep row
// numbers instead of copies, so a keystroke over 100,000 lines copies no line.

#include "configuration/src/data_models/stock_filters.h"

#include <QString>
#include <QStringMatcher>

#include <algorithm>
#include <optional>
#include <vector>

class RowFilter {
 public:
  // Keeps the items whose search text (`textOf`, such as stockSearchText) holds `pattern`, the query
  // in the same form as those texts (case-folded for stockSearchText). The texts are made at the first
  // search of a list and kept. A pattern that contains the previous one can only match fewer items,
  // so only the rows still kept are looked at again: typing a word scans the whole list once, at its
  // first letter.
  template <typename List, typename TextOf>
  void search(const List& list, const QString& pattern, TextOf textOf) {
    if (texts_.empty()) {
      texts_.reserve(size_t(list.size()));
      for (const auto& item : list) texts_.push_back(textOf(item));
    }
    const QStringMatcher matcher(pattern);
    const auto holds = [&](int row) { return searchTextHolds(texts_[size_t(row)], matcher); };
    if (pattern_ && pattern.contains(*pattern_)) {
      std::erase_if(rows_, [&](int row) { return !holds(row); });
    } else {
      rows_.clear();
      for (int row = 0; row < int(texts_.size()); ++row)
        if (holds(row)) rows_.push_back(row);
    }
    pattern_ = pattern;
  }
  // A new list: every row shown, the old list's search texts dropped.
  void newList() { pattern_.reset(), rows_.clear(), texts_.clear(); }
  int count(qsizetype total) const { return pattern_ ? int(rows_.size()) : int(total); }
  int source(int row) const { return pattern_ ? rows_[size_t(row)] : row; }

 private:
  std::optional<QString> pattern_;  // none: every row is shown
  std::vector<int> rows_;
  std::vector<QString> texts_;
};
