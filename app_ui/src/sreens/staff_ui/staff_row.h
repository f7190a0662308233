#pragma once
// Paints one staff member of the list: a person icon, the full name over the staff type.

#include <QStyledItemDelegate>

class StaffRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeight = 64;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
