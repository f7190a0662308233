/*
 * Paints a row of the orders list from the texts that OrdersListModel serves by role. One
 * rectangle moves down from title to party name to subtitle while font and pen change along the
 * way, so the drawing steps depend on their order. The arrow and the separator are placed from the
 * full row instead.
 */
#include "app_ui/src/sreens/orders_ui/order_row.h"

#include "app_ui/src/sreens/orders_ui/orders_list_model.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>

// The height is constant and does not depend on the row's data or font.
QSize OrderRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kHeight);
}

void OrderRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const bool dark = isDarkMode();
  if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
    painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
  // The 40 pixels taken off on the right keep the text clear of the arrow, whose box begins 36
  // pixels from that edge.
  const QRect rect = option.rect.adjusted(16, 8, -40, -8);

  QFont titleFont = option.font;
  titleFont.setPixelSize(15);
  const QFontMetrics titleMetrics(titleFont);
  painter->setFont(titleFont);
  painter->setPen(dark ? QColor::fromRgba(AppColors::accent) : QColor::fromRgba(AppColors::brand));
  QRect line(rect.left(), rect.top(), rect.width(), titleMetrics.height());
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, index.data(OrdersListModel::TitleRole).toString());

  QFont partyFont = titleFont;
  partyFont.setBold(true);
  painter->setFont(partyFont);
  painter->setPen(dark ? QColor(Qt::white) : QColor(Qt::black));
  line.translate(0, titleMetrics.height());
  const QString party = index.data(OrdersListModel::PartyRole).toString();
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(partyFont).elidedText(party, Qt::ElideRight, line.width()));

  QFont subtitleFont = option.font;
  subtitleFont.setPixelSize(13);
  painter->setFont(subtitleFont);
  painter->setPen(ThemeAppColors::greytext(dark));
  // Steps by the title font's height plus 2: if that is 18, the subtitle starts 8 + 18 + 20 = 46
  // pixels below the row's top.
  line.translate(0, titleMetrics.height() + 2);
  line.setHeight(QFontMetrics(subtitleFont).height());
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, index.data(OrdersListModel::SubtitleRole).toString());

  // Just the font goes back to the title's; the arrow keeps the subtitle's grey pen.
  painter->setFont(titleFont);
  painter->drawText(QRect(option.rect.right() - 36, option.rect.top(), 24, option.rect.height()), Qt::AlignCenter,
                    QStringLiteral("\u203A"));
  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(option.rect.left() + 16, option.rect.bottom(), option.rect.right() - 16, option.rect.bottom());
  painter->restore();
}
