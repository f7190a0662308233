#pragma once
// Which rows of a long list a model shows: all of them, or those a search kept. Searches keep row
// numbers instead of copies, so a keystroke over 100,000 lines copies no line.

#include "configuration/src/data_models/stock_filters.h"

#include <QString>
#include <QStringMatcher>
#include <QStringView>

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
    if (starts_.empty()) keepTexts(list, textOf);
    const QStringMatcher matcher(pattern);
    const auto holds = [&](int row) { return searchTextHolds(text(row), matcher); };
    if (pattern_ && pattern.contains(*pattern_)) {
      std::erase_if(rows_, [&](int row) { return !holds(row); });
    } else {
      rows_.clear();
      for (int row = 0; row + 1 < int(starts_.size()); ++row)
        if (holds(row)) rows_.push_back(row);
    }
    pattern_ = pattern;
  }
  // A new list: every row shown, the old list's search texts dropped.
  void newList() { pattern_.reset(), rows_.clear(), texts_.clear(), starts_.clear(); }
  int count(qsizetype total) const { return pattern_ ? int(rows_.size()) : int(total); }
  int source(int row) const { return pattern_ ? rows_[size_t(row)] : row; }

 private:
  // All texts in one block, one after the other: a search then reads memory in order instead of
  // chasing 100,000 separately allocated strings.
  template <typename List, typename TextOf>
  void keepTexts(const List& list, TextOf textOf) {
    starts_.reserve(size_t(list.size()) + 1);
    for (const auto& item : list) {
      starts_.push_back(texts_.size());
      texts_ += textOf(item);
    }
    starts_.push_back(texts_.size());
    texts_.squeeze();
  }
  QStringView text(int row) const {
    return QStringView(texts_).sliced(starts_[size_t(row)], starts_[size_t(row) + 1] - starts_[size_t(row)]);
  }

  std::optional<QString> pattern_;  // none: every row is shown
  std::vector<int> rows_;
  QString texts_;
  std::vector<qsizetype> starts_;  // row i's text is texts_[starts_[i], starts_[i + 1])
};
