/*
 * Draws a placed bid as a rounded card, taking its texts from the roles of PlacedBidListModel. The
 * amount is measured and drawn first, and the title above and the accepted line below share the
 * width that remains. Heights follow from the fixed row height, so rows do not grow with their
 * text.
 */
#include "app_ui/src/sreens/bidding_ui/placed_bid_row.h"

#include "app_ui/src/sreens/bidding_ui/placed_bid_list_model.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>

namespace {
constexpr int kPlacedBidSide = 16;
}  // namespace

QColor acceptedBoxColor(bool accepted) { return accepted ? QColor::fromRgba(0xFF4CAF50) : QColor(Qt::black); }

QSize PlacedBidRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kHeight);
}

void PlacedBidRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The view uses one painter for its rows, so pen, brush, font and render hint are put back at
  // the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const bool dark = isDarkMode();
  // The 4 pixels off top and bottom leave a gap of 8 between neighbouring cards. A row of 76 gives
  // a card of 68, and the inset of 10 below leaves 48 for the content, 24 for each line.
  const QRectF card = QRectF(option.rect).adjusted(12, 4, -12, -4);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ThemeAppColors::cardBg(dark));
  painter->drawRoundedRect(card, 12, 12);

  const QRect content = card.toRect().adjusted(kPlacedBidSide, 10, -kPlacedBidSide, -10);
  const QColor ink = option.palette.color(QPalette::Text);

  // The amount first: the title and the accepted row take what it leaves.
  QFont amountFont = option.font;
  amountFont.setPixelSize(16);
  amountFont.setBold(true);
  const QString amount = index.data(PlacedBidListModel::AmountRole).toString();
  // Measured in the bold font it is drawn with; the plain font would give too small a width and
  // let the title run into it.
  const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
  painter->setFont(amountFont);
  painter->setPen(ink);
  painter->drawText(content, Qt::AlignRight | Qt::AlignVCenter, amount);
  // Keeps 12 pixels clear before the amount: a content width of 300 and an amount of 80 leave 208.
  const int textWidth = content.width() - amountWidth - 12;

  QFont titleFont = option.font;
  titleFont.setPixelSize(15);
  painter->setFont(titleFont);
  const QRect title(content.left(), content.top(), textWidth, content.height() / 2);
  painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(index.data(PlacedBidListModel::TitleRole).toString(),
                                                       Qt::ElideRight, title.width()));

  QFont rowFont = option.font;
  rowFont.setPixelSize(13);
  painter->setFont(rowFont);
  painter->setPen(ThemeAppColors::greytext(dark));
  const QFontMetrics rowMetrics(rowFont);
  const QString label = QStringLiteral("Accepted : ");
  // QRect::bottom() is the last row of pixels inside the title, so the next line starts one below
  // it. The height is what the title left, which gives this line the spare pixel of an odd height.
  const QRect row(content.left(), title.bottom() + 1, textWidth, content.height() - title.height());
  painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, label);

  const QString accepted = index.data(PlacedBidListModel::AcceptedTextRole).toString();
  // Placed straight after the label, 20 high around the line's centre, with 6 pixels to each side
  // of the text.
  const QRectF box(row.left() + rowMetrics.horizontalAdvance(label), row.center().y() - 10.0,
                   rowMetrics.horizontalAdvance(accepted) + 12, 20);
  painter->setBrush(acceptedBoxColor(index.data(PlacedBidListModel::AcceptedRole).toBool()));
  // On a dark page a black box needs an edge to be seen.
  painter->setPen(dark ? QPen(ThemeAppColors::greytext(dark), 1) : QPen(Qt::NoPen));
  painter->drawRoundedRect(box, 4, 4);
  painter->setPen(Qt::white);
  painter->drawText(box, Qt::AlignCenter, accepted);
  painter->restore();
}
