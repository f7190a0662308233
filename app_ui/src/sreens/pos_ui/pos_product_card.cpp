/*
 * Draws the product cards of a grid and routes clicks on them. Texts are laid out as if the card
 * stood at (0, 0), kept in a cache, and drawn at the real card's origin in the current colours, so
 * scrolling and theme changes need no new layout. textsOf checks the cache key and must run before
 * buttonLabelOf, which takes size and font from that key. Painting and editorEvent share
 * pictureRect and buttonRect, so a click hits what is drawn there.
 */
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

// Cards whose texts are kept: several screens of the widest grid.
constexpr int kKeptPosCardTexts = 600;

constexpr int kPosCardPadding = 8;
// The price box is 24 px high, which leaves 2 px between it and the button.
constexpr int kPosPriceAboveButton = 26;

QFont posCardFont(QFont font, int pixels, bool bold = false) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// One line of `text` in `font`, placed in `box` as drawText would with `alignment`.
PosPlacedText placePosText(const QString& text, const QFont& font, const QRectF& box, Qt::Alignment alignment) {
  PosPlacedText placed{QStaticText(text), font, box.topLeft()};
  // The default format guesses whether a text is rich text; a product name containing markup must
  // appear as typed.
  placed.text.setTextFormat(Qt::PlainText);
  placed.text.setPerformanceHint(QStaticText::AggressiveCaching);
  // Does the layout now, for an untransformed painter, rather than during the first draw.
  placed.text.prepare(QTransform(), font);
  const QFontMetricsF metrics(font);
  // A 60 px text in a 160 px box moves right by (160 - 60) / 2 = 50. Alignments other than the two
  // centrings leave the text at the box's top left, and nothing is clipped to the box.
  if (alignment & Qt::AlignHCenter) placed.at.rx() += (box.width() - metrics.horizontalAdvance(text)) / 2;
  if (alignment & Qt::AlignVCenter) placed.at.ry() += (box.height() - (metrics.ascent() + metrics.descent())) / 2;
  return placed;
}

struct PosPricePiece {
  QString text;
  bool struck = false;
};

// A promotion is split into pieces because a placed text has a single font and only the old price
// is struck out. Both amounts are read directly there, which relies on isOnPromotion being true
// only when both are set.
QList<PosPricePiece> posPricePieces(const StockData& line) {
  if (line.isOnPromotion()) {
    const auto parts = discountedMoneyParts(*line.promotionAmt, *line.sellingPrice);
    return {{parts.currency}, {parts.price, true}, {parts.gap}, {parts.discounted}};
  }
  if (line.sellingPrice) return {{money(*line.sellingPrice)}};
  return {{QStringLiteral("n/a")}};
}

// The pieces one after the other, shrunk until they fit one line of `box`, centred vertically.
QVector<PosPlacedText> posFittedPieces(const QList<PosPricePiece>& pieces, QFont font, const QRect& box) {
  const auto widthIn = [&](const QFont& f) {
    const QFontMetrics metrics(f);
    int width = 0;
    for (const PosPricePiece& piece : pieces) width += metrics.horizontalAdvance(piece.text);
    return width;
  };
  // The font must carry a pixel size: pixelSize() is -1 for one set in points, and the loop would
  // stop at once. It goes down one pixel at a time and ends at 8, even if the pieces are still too
  // wide.
  for (int pixels = font.pixelSize(); widthIn(font) > box.width() && pixels > 8; --pixels) font.setPixelSize(pixels - 1);
  QVector<PosPlacedText> placed;
  int x = box.left();
  for (const PosPricePiece& piece : pieces) {
    QFont pieceFont = font;
    pieceFont.setStrikeOut(piece.struck);
    const int width = QFontMetrics(pieceFont).horizontalAdvance(piece.text);
    placed.push_back(placePosText(piece.text, pieceFont, QRect(x, box.top(), width, box.height()), Qt::AlignLeft | Qt::AlignVCenter));
    // The next piece starts where this one's advance ends, so the pieces read as one string.
    x += width;
  }
  return placed;
}

// The name on two lines at most, whole words on the first, the second elided.
QStringList posNameLines(const QString& name, const QFontMetrics& metrics, int width) {
  QString lineOne, rest;
  for (const QString& word : name.split(QLatin1Char(' '))) {
    const QString candidate = lineOne.isEmpty() ? word : lineOne + QLatin1Char(' ') + word;
    // Once a word has gone to the rest, the later ones follow even if they would fit the first
    // line; otherwise the words would change order.
    if (rest.isEmpty() && metrics.horizontalAdvance(candidate) <= width) lineOne = candidate;
    else rest += (rest.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  // Reached when the first word alone is too wide, so the whole name is elided on one line. An
  // empty name also ends here and gives one empty line.
  if (lineOne.isEmpty()) return {metrics.elidedText(name, Qt::ElideRight, width)};
  if (rest.isEmpty()) return {lineOne};
  return {lineOne, metrics.elidedText(rest, Qt::ElideRight, width)};
}

// Works from the top down with y as the next free line, while badge and price are tied to the
// picture and the button. Everything is relative to the card's own corner, so the result holds
// wherever the card is drawn.
PosCardTexts layOutPosCardTexts(const StockData& line, QSize card, const QFont& base) {
  PosCardTexts texts;
  const QRect picture = PosProductCard::pictureRect(QRect(QPoint(0, 0), card));
  const QRect button = PosProductCard::buttonRect(QRect(QPoint(0, 0), card));

  // Units in stock: red when there are none.
  const QString units = QString::number(line.quantity.value_or(0));
  const QFont badgeFont = posCardFont(base, 12, true);
  // The minimum keeps short counts from making a sliver: a 7 px text gives max(22, 17) = 22, a 24
  // px text gives 34.
  const int badgeWidth = std::max(22, QFontMetrics(badgeFont).horizontalAdvance(units) + 10);
  texts.badge = QRect(picture.right() - badgeWidth - 4, picture.top() + 4, badgeWidth, 20);
  // A missing quantity counts as 0 here, so it is shown as out of stock.
  texts.outOfStock = line.quantity.value_or(0) == 0;
  texts.units = placePosText(units, badgeFont, texts.badge, Qt::AlignCenter);

  int y = picture.bottom() + 6;
  const int inner = card.width() - 2 * kPosCardPadding;
  const QFont nameFont = posCardFont(base, 16, true);
  const QFontMetrics nameMetrics(nameFont);
  for (const QString& text : posNameLines(line.productName().trimmed(), nameMetrics, inner)) {
    texts.name.push_back(placePosText(text, nameFont, QRect(kPosCardPadding, y, inner, nameMetrics.lineSpacing()),
                                    Qt::AlignLeft | Qt::AlignVCenter));
    y += nameMetrics.lineSpacing();
  }
  y += 2;

  const QFont small = posCardFont(base, 12);
  const QFontMetrics smallMetrics(small);
  // Advances y by reference, so the order of the calls is the order of the lines on the card.
  const auto addSmall = [&](const QString& text) {
    texts.details.push_back(placePosText(smallMetrics.elidedText(text, Qt::ElideRight, inner), small,
                                    QRect(kPosCardPadding, y, inner, smallMetrics.lineSpacing()), Qt::AlignLeft));
    y += smallMetrics.lineSpacing();
  };
  // Added even when the brand is empty, which still takes up its line.
  addSmall(line.productBrand());
  // The strengths appear only if their line ends above the price. With the button at 200 the price
  // starts at 174, so a 15 px line fits for y up to 159; a name on two lines can therefore push
  // them out.
  if (line.product && !line.product->strength.isEmpty() && y + smallMetrics.lineSpacing() <= button.top() - kPosPriceAboveButton)
    addSmall(line.product->strengthsText());

  // The price keeps its line just above the button, whatever the texts above it took.
  const QRect priceBox(kPosCardPadding, button.top() - kPosPriceAboveButton, inner, 24);
  // The same condition under which posPricePieces gives "n/a"; paint uses it to colour that text
  // red.
  texts.priceMissing = !line.isOnPromotion() && !line.sellingPrice;
  texts.price = posFittedPieces(posPricePieces(line), posCardFont(base, 16, true), priceBox);
  return texts;
}

// Depends on the cart state, size and font but not on the product, so one label per state serves
// all cards.
PosPlacedText layOutPosButtonLabel(bool inCart, QSize card, const QFont& base) {
  return placePosText(PosProductCard::buttonLabel(inCart), posCardFont(base, 14, true),
                   PosProductCard::buttonRect(QRect(QPoint(0, 0), card)), Qt::AlignCenter);
}

}  // namespace

void PosPlacedText::draw(QPainter* painter, const QPoint& origin) const {
  painter->setFont(font);  // the same font keeps the laid-out glyphs
  painter->drawStaticText(at + origin, text);
}

PosProductCard::PosProductCard(std::function<void(const StockData&)> onPicture,
                               std::function<void(const StockData&)> onButton, QObject* parent)
    : QStyledItemDelegate(parent),
      onPicture_(std::move(onPicture)),
      onButton_(std::move(onButton)),
      placeholder_(Assets::images::posPlaceholder.pixmap()),
      texts_(kKeptPosCardTexts) {}

// Areas over 400 px get fixed cards of 160; narrower ones get two columns, such as 360 / 2 - 10 =
// 170.
int PosProductCard::cardWidth(int areaWidth) { return areaWidth > 400 ? 160 : areaWidth / 2 - 10; }

QRect PosProductCard::pictureRect(const QRect& card) { return QRect(card.left(), card.top(), card.width(), kPictureHeight); }

QRect PosProductCard::buttonRect(const QRect& card) {
  // bottom() is the last pixel inside the card, hence the + 1: for a card from 0 to 299 and a
  // button 40 high, the top is 299 - 40 + 1 = 260.
  return QRect(card.left(), card.bottom() - kButtonHeight + 1, card.width(), kButtonHeight);
}

QSize PosProductCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return QSize(width_, kHeight); }

const PosCardTexts& PosProductCard::textsOf(const PosProductsModel& model, int row,
                                            const QStyleOptionViewItem& option) const {
  // Colours are not kept, so a theme switch keeps the texts; other lines, a new size or font lay
  // them out again.
  const TextsKey key{&model, model.generation(), option.rect.size(), option.font};
  // The cache holds texts for one key at a time. The labels are dropped with it, since they were
  // laid out for the old size and font.
  if (!(key == textsKey_)) {
    texts_.clear();
    labels_ = {};
    textsKey_ = key;
  }
  // Entries are filed under the source row, not the row shown, so lookup and insert must both use
  // this value.
  const int source = model.sourceRow(row);
  if (const PosCardTexts* kept = texts_.object(source)) return *kept;
  auto* texts = new PosCardTexts(layOutPosCardTexts(model.line(row), option.rect.size(), option.font));
  // QCache takes ownership and may delete older entries to make room. With the default cost of 1
  // against a limit of 600 the new entry itself stays, but the returned reference is good only
  // until a later insert or clear.
  texts_.insert(source, texts);
  return *texts;
}

const PosPlacedText& PosProductCard::buttonLabelOf(bool inCart) const {
  std::optional<PosPlacedText>& label = labels_[inCart ? 1 : 0];
  // Filled on first use after a key change; before textsOf has set the key, size and font would be
  // the wrong ones.
  if (!label) label = layOutPosButtonLabel(inCart, textsKey_.cardSize, textsKey_.font);
  return *label;
}

void PosProductCard::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const PosProductsModel*>(index.model());
  if (!model) return;
  const StockData& line = model->line(index.row());
  const PosCardTexts& texts = textsOf(*model, index.row(), option);
  const bool inCart = index.data(PosProductsModel::InCartRole).toBool();
  const bool dark = isDarkMode();
  const QColor accent = QColor::fromRgba(AppColors::accent);
  const QRect card = option.rect;
  const QPoint origin = card.topLeft();
  const QRect button = buttonRect(card);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(card, 8, 8);
  painter->fillPath(outline, ThemeAppColors::cardBg(dark));
  // From here everything is cut to the rounded outline, which gives the square picture and button
  // their round outer corners.
  painter->setClipPath(outline);

  const QRect picture = pictureRect(card);
  if (!placeholder_.isNull()) painter->drawPixmap(picture, placeholder_);
  painter->setPen(Qt::NoPen);
  painter->setBrush(texts.outOfStock ? QColor(Qt::red) : accent);
  painter->drawRoundedRect(texts.badge.translated(origin), 10, 10);
  painter->setPen(Qt::white);
  texts.units.draw(painter, origin);

  const QColor text = option.palette.color(QPalette::Text);
  painter->setPen(accent);
  for (const PosPlacedText& nameLine : texts.name) nameLine.draw(painter, origin);
  painter->setPen(text);
  for (const PosPlacedText& detail : texts.details) detail.draw(painter, origin);
  painter->setPen(texts.priceMissing ? QColor(Qt::red) : text);
  for (const PosPlacedText& piece : texts.price) piece.draw(painter, origin);

  const bool enabled = buttonEnabled(line);
  QColor buttonColor = inCart ? accent : QColor::fromRgba(AppColors::brand);
  if (inCart) buttonColor.setAlphaF(0.5);
  // Tested last so that a disabled button overrides the cart colour. The label below goes the
  // other way: in the cart it stays black even when disabled.
  if (!enabled) buttonColor = option.palette.color(QPalette::Disabled, QPalette::Button);
  painter->setPen(Qt::NoPen);
  painter->setBrush(buttonColor);
  painter->drawRect(button);
  painter->setPen(inCart ? QColor(Qt::black) : enabled ? QColor(Qt::white) : option.palette.color(QPalette::Disabled, QPalette::ButtonText));
  buttonLabelOf(inCart).draw(painter, origin);
  painter->restore();
}

bool PosProductCard::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  // Acting on the release makes one click one call; other events keep the base class's handling.
  if (event->type() != QEvent::MouseButtonRelease) return QStyledItemDelegate::editorEvent(event, model, option, index);
  const auto* products = qobject_cast<const PosProductsModel*>(model);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!products || mouse->button() != Qt::LeftButton) return false;
  const StockData line = products->line(index.row());  // a copy: the callback may change the model
  const QPoint at = mouse->position().toPoint();
  if (pictureRect(option.rect).contains(at)) {
    if (onPicture_) onPicture_(line);
    // A click on the picture counts as handled even when no callback is set.
    return true;
  }
  // A click on a disabled button falls through and returns false, as does one on the texts between
  // picture and button.
  if (buttonRect(option.rect).contains(at) && buttonEnabled(line)) {
    if (onButton_) onButton_(line);
    return true;
  }
  return false;
}
