#pragma once
// Paints one placed bid: "# 12", below it "Accepted : " and a small box with true on green, or false
// or null on black, and the amount in bold at the trailing end.

#include <QStyledItemDelegate>

class PlacedBidRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeight = 76;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The colour of the accepted box.
QColor acceptedBoxColor(bool accepted);
