#pragma once
// Paints a cell of the stock file table: a thin border, the grey background of the file's first row,
// the trimmed text on one line, and the status column in the colour of its kind. Nothing is painted
// beyond the end of a shorter row.

#include <QStyledItemDelegate>

class BulkCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
