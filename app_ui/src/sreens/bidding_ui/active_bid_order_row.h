#pragma once
// Paints the active bid orders list: each bid order a card (status chip and the pharmacy's name, its
// address and date in grey, an arrow that turns when expanded); the rows of an expanded order's items
// continue the card under the item lines laid over them.

#include <QStyledItemDelegate>

class QTreeView;

class ActiveBidOrderRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kOrderHeight = 100;
  static constexpr int kItemHeight = 64;
  static constexpr int kSide = 12;   // between the card and the list's edges
  static constexpr int kInner = 14;  // between the card's edge and its content

  explicit ActiveBidOrderRow(QTreeView* tree);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paintOrder(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintItemBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  QTreeView* tree_;
};
