#pragma once
// Paints one product card of the point-of-sale grid and answers taps on its picture and its button.

#include "app_ui/src/sreens/pos_ui/pos_products_model.h"

#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>

class PosProductCard : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeight = 242;
  static constexpr int kPictureHeight = 90;
  static constexpr int kButtonHeight = 35;

  PosProductCard(std::function<void(const StockData&)> onPicture, std::function<void(const StockData&)> onButton,
                 QObject* parent = nullptr);

  // Card width for the area the grid has: 160 when wider than 400, else two cards a row.
  static int cardWidth(int areaWidth);
  static QRect pictureRect(const QRect& card);
  static QRect buttonRect(const QRect& card);
  // The button is live only for a line with at least one unit.
  static bool buttonEnabled(const StockData& line) { return line.quantity.value_or(0) >= 1; }
  static QString buttonLabel(bool inCart) { return inCart ? QStringLiteral("Remove") : QStringLiteral("Add to cart"); }

  void setCardWidth(int width) { width_ = width; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  std::function<void(const StockData&)> onPicture_;
  std::function<void(const StockData&)> onButton_;
  QPixmap placeholder_;
  int width_ = 160;
};
