#pragma once
// Paints one order of the orders list: "#12" over the other party's name in bold, then the status and
// the date in grey, a forward arrow on the right.

#include <QStyledItemDelegate>

class OrderRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeight = 84;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
