/*
 * Draws an order and its items as one continuous card spread over several tree rows. paint() tells
 * the two kinds of row apart by whether the index has a parent. An expanded order squares off its
 * bottom and runs to the row's edge; its items carry on from there, and the last one rounds the
 * corners and leaves the gap. The two painting methods must therefore agree on side margins, gap
 * and fill colour, or seams show inside the card.
 */
#include "app_ui/src/sreens/bidding_ui/active_bid_order_row.h"

#include "app_ui/src/sreens/bidding_ui/active_bid_orders_model.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>
#include <QPainterPath>
#include <QTreeView>

namespace {
constexpr int kCardGap = 6;  // between two cards
constexpr qreal kCardRadius = 12;

// A rectangle with its top and/or bottom corners rounded.
QPainterPath cardShape(const QRectF& rect, bool roundTop, bool roundBottom) {
  QPainterPath path;
  // The squaring strips overlap the rounded rectangle. Winding fill makes the overlap part of the
  // shape, where the default odd-even rule would leave it as a hole.
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(rect, kCardRadius, kCardRadius);
  // A strip as high as the corner radius covers both rounded corners on that side and makes them
  // square.
  if (!roundTop) path.addRect(rect.x(), rect.y(), rect.width(), kCardRadius);
  if (!roundBottom) path.addRect(rect.x(), rect.bottom() - kCardRadius, rect.width(), kCardRadius);
  return path.simplified();
}
}  // namespace

ActiveBidOrderRow::ActiveBidOrderRow(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

QSize ActiveBidOrderRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The heights are fixed and do not depend on the text, so whatever is painted in an order row or
  // laid over an item row has to fit in them.
  return QSize(option.rect.width(), index.parent().isValid() ? kItemHeight : kOrderHeight);
}

void ActiveBidOrderRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The view uses the same painter for its other rows, so pens, brushes, fonts and hints set here
  // must not leak out.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (index.parent().isValid()) paintItemBackground(painter, option, index);
  else paintOrder(painter, option, index);
  painter->restore();
}

void ActiveBidOrderRow::paintItemBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  // Only the last child closes the card; the others fill their row to the bottom so that the next
  // one joins without a gap.
  const bool last = index.row() == index.model()->rowCount(index.parent()) - 1;
  const QRectF card = QRectF(option.rect).adjusted(kSide, 0, -kSide, last ? -kCardGap : 0);
  painter->fillPath(cardShape(card, false, last), ThemeAppColors::cardBg(isDarkMode()));
  // A hairline between the lines of one card.
  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(QPointF(card.left() + kInner, card.top()), QPointF(card.right() - kInner, card.top()));
}

void ActiveBidOrderRow::paintOrder(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool dark = isDarkMode();
  // An order without items keeps its closed shape and arrow even if the tree marks it expanded, as
  // no item row would follow to close the card.
  const bool expanded = tree_ && tree_->isExpanded(index) && index.model()->rowCount(index) > 0;
  // A collapsed order's 100-high row holds an 88-high card, 6 off the top and 6 off the bottom;
  // expanded, the card is 94 high and touches the first item row.
  const QRectF card = QRectF(option.rect).adjusted(kSide, kCardGap, -kSide, expanded ? 0 : -kCardGap);
  const QPainterPath shape = cardShape(card, true, !expanded);
  painter->fillPath(shape, ThemeAppColors::cardBg(dark));
  if (option.state & QStyle::State_MouseOver) {
    QColor hover = option.palette.color(QPalette::Highlight);
    hover.setAlpha(24);
    painter->fillPath(shape, hover);
  }

  // The extra 28 on the right keeps text clear of the expansion arrow, whose box is 24 wide.
  const QRect content = card.toRect().adjusted(kInner, kInner - 2, -kInner - 28, -kInner);
  int x = content.left();

  // The status chip, then the pharmacy's name beside it.
  QFont chipFont = option.font;
  chipFont.setPixelSize(12);
  chipFont.setBold(true);
  const QString status = index.data(ActiveBidOrdersModel::StatusRole).toString();
  const int lineHeight = 26;
  if (!status.isEmpty()) {
    const QFontMetrics metrics(chipFont);
    // The text gets 10 on either side: a status 60 wide makes a chip 80 wide, and the name starts
    // 10 after it. Without a status the name starts at the left edge.
    const QRectF chip(x, content.top() + 2, metrics.horizontalAdvance(status) + 20, lineHeight - 4);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dark ? QColor::fromRgba(AppColors::accent) : QColor::fromRgba(AppColors::brand));
    painter->drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    painter->setFont(chipFont);
    painter->setPen(dark ? QColor(Qt::black) : QColor(Qt::white));
    painter->drawText(chip, Qt::AlignCenter, status);
    x = int(chip.right()) + 10;
  }
  QFont nameFont = option.font;
  nameFont.setPixelSize(16);
  nameFont.setBold(true);
  painter->setFont(nameFont);
  painter->setPen(option.palette.color(QPalette::Text));
  const QRect nameLine(x, content.top(), content.right() - x, lineHeight);
  painter->drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(nameFont).elidedText(index.data(ActiveBidOrdersModel::BusinessRole).toString(),
                                                      Qt::ElideRight, nameLine.width()));

  QFont subtitleFont = option.font;
  subtitleFont.setPixelSize(13);
  painter->setFont(subtitleFont);
  painter->setPen(ThemeAppColors::greytext(dark));
  const QFontMetrics subtitleMetrics(subtitleFont);
  QRect line(content.left(), content.top() + lineHeight + 4, content.width(), subtitleMetrics.height());
  // SubtitleRole puts a line break between address and date, so this draws two lines, or one when
  // there is no address. Each is shortened on its own.
  for (const QString& text : index.data(ActiveBidOrdersModel::SubtitleRole).toString().split(QLatin1Char('\n'))) {
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(text, Qt::ElideRight, line.width()));
    line.translate(0, subtitleMetrics.height() + 2);
  }

  // The expansion arrow.
  QFont arrowFont = option.font;
  arrowFont.setPixelSize(18);
  painter->setFont(arrowFont);
  // The pen is still the grey set for the subtitle, so the arrow takes that colour.
  painter->drawText(QRectF(card.right() - kInner - 24, card.top(), 24, card.height()), Qt::AlignCenter,
                    expanded ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
}
