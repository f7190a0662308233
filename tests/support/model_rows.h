#pragma once

// The display texts of a list model's rows, top to bottom: what a list shows, in one comparable value.

#include <QAbstractItemModel>
#include <QStringList>

namespace test_support {

inline QStringList rowTexts(const QAbstractItemModel& model) {
  QStringList rows;
  for (int r = 0; r < model.rowCount(); ++r) rows << model.index(r, 0).data().toString();
  return rows;
}

}  // namespace test_support
