#pragma once
// The rows of a stock file as a table: the row's status first, then one column per cell of the widest
// row. A row shorter than the widest has no cells beyond its own (the delegate paints nothing there).

#include "platform/csv_file.h"

#include <QAbstractTableModel>
#include <QList>

// What the first column of a row says.
struct UIBulkRowStatus {
  enum class Kind { none, waiting, ready, problem, added };
  Kind kind = Kind::none;
  QString text;
};

enum BulkCellRole {
  BulkCellExistsRole = Qt::UserRole + 1,  // false beyond the end of a shorter row
  BulkCellHeaderRole,                     // the file's first row
  BulkStatusKindRole,                     // UIBulkRowStatus::Kind, in the status column
};

class BulkRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kStatusColumn = 0;

  explicit BulkRowsModel(QObject* parent = nullptr);

  // Shows these rows; `statuses` has one entry per row (or none while the rows are unchecked).
  void setRows(platform::CsvRows rows, QList<UIBulkRowStatus> statuses);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  platform::CsvRows rows_;
  QList<UIBulkRowStatus> statuses_;
  int widest_ = 0;
};
