#include "app_ui/src/sreens/pos_ui/pos_product_card.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/placeholder/discounted_money.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kProductCardPadding = 8;

QFont sized(QFont font, int pixels, bool bold = false) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A piece of the price line: the price before a promotion is struck through.
struct PricePiece {
  QString text;
  bool struck = false;
};

// Draws the pieces one after the other, shrunk until they fit one line of `box`, centred vertically.
// Plain text runs: rich text laid out per card cost most of a repaint of the grid.
void drawFitted(QPainter* painter, const QList<PricePiece>& pieces, const QColor& color, QFont font, const QRect& box) {
  const auto widthIn = [&](const QFont& f) {
    const QFontMetrics metrics(f);
    int width = 0;
    for (const PricePiece& piece : pieces) width += metrics.horizontalAdvance(piece.text);
    return width;
  };
  for (int pixels = font.pixelSize(); widthIn(font) > box.width() && pixels > 8; --pixels) font.setPixelSize(pixels - 1);
  painter->save();
  painter->setPen(color);
  int x = box.left();
  for (const PricePiece& piece : pieces) {
    QFont pieceFont = font;
    pieceFont.setStrikeOut(piece.struck);
    painter->setFont(pieceFont);
    const int width = QFontMetrics(pieceFont).horizontalAdvance(piece.text);
    painter->drawText(QRect(x, box.top(), width, box.height()), Qt::AlignLeft | Qt::AlignVCenter, piece.text);
    x += width;
  }
  painter->restore();
}

}  // namespace

PosProductCard::PosProductCard(std::function<void(const StockData&)> onPicture,
                               std::function<void(const StockData&)> onButton, QObject* parent)
    : QStyledItemDelegate(parent),
      onPicture_(std::move(onPicture)),
      onButton_(std::move(onButton)),
      placeholder_(Assets::images::posPlaceholder.pixmap()) {}

int PosProductCard::cardWidth(int areaWidth) { return areaWidth > 400 ? 160 : areaWidth / 2 - 10; }

QRect PosProductCard::pictureRect(const QRect& card) { return QRect(card.left(), card.top(), card.width(), kPictureHeight); }

QRect PosProductCard::buttonRect(const QRect& card) {
  return QRect(card.left(), card.bottom() - kButtonHeight + 1, card.width(), kButtonHeight);
}

QSize PosProductCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return QSize(width_, kHeight); }

void PosProductCard::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const PosProductsModel*>(index.model());
  if (!model) return;
  const StockData& line = model->line(index.row());
  const bool inCart = index.data(PosProductsModel::InCartRole).toBool();
  const bool dark = isDarkMode();
  const QColor accent = QColor::fromRgba(AppColors::accent);
  const QRect card = option.rect;
  const QRect button = buttonRect(card);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(card, 8, 8);
  painter->fillPath(outline, ThemeAppColors::cardBg(dark));
  painter->setClipPath(outline);

  const QRect picture = pictureRect(card);
  if (!placeholder_.isNull()) painter->drawPixmap(picture, placeholder_);
  // Units in stock: red when there are none.
  const QString units = QString::number(line.quantity.value_or(0));
  const QFont badgeFont = sized(option.font, 12, true);
  const int badgeWidth = std::max(22, QFontMetrics(badgeFont).horizontalAdvance(units) + 10);
  const QRect badge(picture.right() - badgeWidth - 4, picture.top() + 4, badgeWidth, 20);
  painter->setPen(Qt::NoPen);
  painter->setBrush(line.quantity.value_or(0) == 0 ? QColor(Qt::red) : accent);
  painter->drawRoundedRect(badge, 10, 10);
  painter->setPen(Qt::white);
  painter->setFont(badgeFont);
  painter->drawText(badge, Qt::AlignCenter, units);

  const QColor text = option.palette.color(QPalette::Text);
  int y = picture.bottom() + 6;
  const int inner = card.width() - 2 * kProductCardPadding;
  const QFont nameFont = sized(option.font, 16, true);
  const QFontMetrics nameMetrics(nameFont);
  painter->setFont(nameFont);
  painter->setPen(accent);
  const QRect nameBox(card.left() + kProductCardPadding, y, inner, nameMetrics.lineSpacing() * 2);
  const QString name = line.productName().trimmed();
  // Two lines at most, the second elided.
  const QStringList words = name.split(QLatin1Char(' '));
  QString lineOne, rest;
  for (const QString& word : words) {
    const QString candidate = lineOne.isEmpty() ? word : lineOne + QLatin1Char(' ') + word;
    if (rest.isEmpty() && nameMetrics.horizontalAdvance(candidate) <= inner) lineOne = candidate;
    else rest += (rest.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (lineOne.isEmpty()) {
    lineOne = nameMetrics.elidedText(name, Qt::ElideRight, inner);
    rest.clear();
  }
  painter->drawText(QRect(nameBox.left(), y, inner, nameMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, lineOne);
  if (!rest.isEmpty())
    painter->drawText(QRect(nameBox.left(), y + nameMetrics.lineSpacing(), inner, nameMetrics.lineSpacing()),
                      Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(rest, Qt::ElideRight, inner));
  y += nameMetrics.lineSpacing() * (rest.isEmpty() ? 1 : 2) + 2;

  const QFont small = sized(option.font, 12);
  const QFontMetrics smallMetrics(small);
  painter->setFont(small);
  painter->setPen(text);
  painter->drawText(QRect(card.left() + kProductCardPadding, y, inner, smallMetrics.lineSpacing()), Qt::AlignLeft,
                    smallMetrics.elidedText(line.productBrand(), Qt::ElideRight, inner));
  y += smallMetrics.lineSpacing();
  if (line.product && !line.product->strength.isEmpty() && y + smallMetrics.lineSpacing() <= button.top() - 26) {
    painter->drawText(QRect(card.left() + kProductCardPadding, y, inner, smallMetrics.lineSpacing()), Qt::AlignLeft,
                      smallMetrics.elidedText(line.product->strengthsText(), Qt::ElideRight, inner));
    y += smallMetrics.lineSpacing();
  }

  // The price keeps its line just above the button, whatever the texts above it took.
  const QRect priceBox(card.left() + kProductCardPadding, button.top() - 26, inner, 24);
  QList<PricePiece> price;
  QColor priceColor = text;
  if (line.isOnPromotion()) {
    const auto parts = discountedMoneyParts(*line.promotionAmt, *line.sellingPrice);
    price = {{parts.currency}, {parts.price, true}, {parts.gap}, {parts.discounted}};
  } else if (line.sellingPrice) {
    price = {{money(*line.sellingPrice)}};
  } else {
    price = {{QStringLiteral("n/a")}};
    priceColor = Qt::red;
  }
  drawFitted(painter, price, priceColor, sized(option.font, 16, true), priceBox);

  const bool enabled = buttonEnabled(line);
  QColor buttonColor = inCart ? accent : QColor::fromRgba(AppColors::brand);
  if (inCart) buttonColor.setAlphaF(0.5);
  if (!enabled) buttonColor = option.palette.color(QPalette::Disabled, QPalette::Button);
  painter->setPen(Qt::NoPen);
  painter->setBrush(buttonColor);
  painter->drawRect(button);
  painter->setPen(inCart ? QColor(Qt::black) : enabled ? QColor(Qt::white) : option.palette.color(QPalette::Disabled, QPalette::ButtonText));
  painter->setFont(sized(option.font, 14, true));
  painter->drawText(button, Qt::AlignCenter, buttonLabel(inCart));
  painter->restore();
}

bool PosProductCard::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return QStyledItemDelegate::editorEvent(event, model, option, index);
  const auto* products = qobject_cast<const PosProductsModel*>(model);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!products || mouse->button() != Qt::LeftButton) return false;
  const StockData line = products->line(index.row());  // a copy: the callback may change the model
  const QPoint at = mouse->position().toPoint();
  if (pictureRect(option.rect).contains(at)) {
    if (onPicture_) onPicture_(line);
    return true;
  }
  if (buttonRect(option.rect).contains(at) && buttonEnabled(line)) {
    if (onButton_) onButton_(line);
    return true;
  }
  return false;
}
