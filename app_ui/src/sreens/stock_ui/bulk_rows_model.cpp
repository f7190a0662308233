/*
 * Serves a file's rows and their statuses to a table view, with the status in column 0 and the
 * file's cells shifted one column to the right. setRows either swaps the statuses alone or resets
 * the whole model, and data answers from what it stored.
 */
#include "app_ui/src/sreens/stock_ui/bulk_rows_model.h"

BulkRowsModel::BulkRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void BulkRowsModel::setRows(platform::CsvRows rows, QList<UIBulkRowStatus> statuses) {
  // Only statuses changed (after a check or an upload): the view keeps its scroll position.
  if (rows.size() == rows_.size() && rows.constData() == rows_.constData()) {
    statuses_ = std::move(statuses);
    // Without rows there is no valid index to report, so nothing is emitted.
    if (!rows_.isEmpty()) emit dataChanged(index(0, kStatusColumn), index(rowCount() - 1, kStatusColumn));
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  statuses_ = std::move(statuses);
  widest_ = 0;
  for (const platform::CsvRow& row : rows_) widest_ = std::max(widest_, int(row.size()));
  endResetModel();
}

int BulkRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// One more than the cells, for the status: a widest row of 5 cells gives 6 columns.
int BulkRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : widest_ + 1; }

QVariant BulkRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  if (role == BulkCellHeaderRole) return row == 0;
  if (index.column() == kStatusColumn) {
    // The statuses may be fewer than the rows; a row without one gets the kind none and an empty
    // text.
    const UIBulkRowStatus status = row < statuses_.size() ? statuses_[row] : UIBulkRowStatus{};
    switch (role) {
      case Qt::DisplayRole:
      case Qt::ToolTipRole: return status.text;
      case BulkCellExistsRole: return true;
      case BulkStatusKindRole: return int(status.kind);
      default: return {};
    }
  }
  // Column 3 holds cell 2; in a row of two cells 2 < 2 fails, so that cell does not exist.
  const int cell = index.column() - 1;
  const bool exists = cell < rows_[row].size();
  switch (role) {
    case BulkCellExistsRole: return exists;
    case Qt::DisplayRole: return exists ? platform::csvCellText(rows_[row][cell]).trimmed() : QString();
    default: return {};
  }
}
