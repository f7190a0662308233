#pragma once
// Paints one product card of the point-of-sale grid and answers taps on its picture and its button.

#include "app_ui/src/sreens/pos_ui/pos_products_model.h"

#include <QCache>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

// A card's text shaped, elided and placed once: where QPainter::drawText(rect, flags, text) puts
// it, relative to the card's top-left corner.
struct PosPlacedText {
  QStaticText text;
  QFont font;
  QPointF at;

  // Draws in the painter's current pen.
  void draw(QPainter* painter, const QPoint& origin) const;
};

// Everything of a card that depends on its line and size but not on the theme or the cart.
struct PosCardTexts {
  PosPlacedText units;
  QRect badge;
  bool outOfStock = false;
  QVector<PosPlacedText> name;     // one or two lines
  QVector<PosPlacedText> details;  // brand, strengths
  QVector<PosPlacedText> price;    // the pieces; the price before a promotion is struck through
  bool priceMissing = false;
};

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
  // A card's texts, laid out once for the card's size and font: shaping and eliding them again at
  // every repaint cost most of a keystroke in a long grid.
  const PosCardTexts& textsOf(const PosProductsModel& model, int row, const QStyleOptionViewItem& option) const;
  const PosPlacedText& buttonLabelOf(bool inCart) const;

  std::function<void(const StockData&)> onPicture_;
  std::function<void(const StockData&)> onButton_;
  QPixmap placeholder_;
  int width_ = 160;
  mutable QCache<int, PosCardTexts> texts_;  // by the line's row in the model's whole list
  mutable std::array<std::optional<PosPlacedText>, 2> labels_;  // "Add to cart", "Remove"
  // What the kept texts were laid out for.
  struct TextsKey {
    const PosProductsModel* model = nullptr;
    quint64 generation = 0;
    QSize cardSize;
    QFont font;
    bool operator==(const TextsKey&) const = default;
  };
  mutable TextsKey textsKey_;
};
