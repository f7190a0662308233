#pragma once
// Paints the history's rows: a day heading, or a sale tile ("No: 12", or "Not synced" in amber for a
// sale still on its way, or the refusal in red; the amount paid, the payment status and method
// chips, a forward arrow), or the row below the oldest day telling of the older sales.

#include <QStyledItemDelegate>

class PosHistoryRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeadingHeight = 36;
  static constexpr int kSectionGap = 20;
  static constexpr int kSaleHeight = 76;
  static constexpr int kOlderHeight = 56;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The colour of the payment status chip: green only for exactly "PAID".
bool paidChip(const QString& status);
