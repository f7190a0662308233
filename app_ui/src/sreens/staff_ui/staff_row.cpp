/*
 * Draws a row by hand from the model's NameRole and TypeRole: background, person icon, elided
 * name, grey type, then the separator. Positions derive from option.rect, so the painting follows
 * wherever the view puts the row. sizeHint gives the fixed height that leaves room for both lines
 * of text.
 */
#include "app_ui/src/sreens/staff_ui/staff_row.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/sreens/staff_ui/staff_list_model.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>

namespace {
constexpr int kPersonIconSize = 28;
}

QSize StaffRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kHeight);
}

void StaffRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const bool dark = isDarkMode();
  if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
    painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
  const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);

  const QRect icon(option.rect.left() + 16, option.rect.center().y() - kPersonIconSize / 2, kPersonIconSize, kPersonIconSize);
  painter->setFont(CustomIcons::font(kPersonIconSize - 4));
  painter->setPen(text);
  painter->drawText(icon, Qt::AlignCenter, CustomIcons::text(CustomIcons::account));

  // Text starts 16 px past the icon: for a row at x 0 and 400 wide, the icon covers 16 to 43, the
  // body starts at 59 and is 325 wide.
  const QRect body = option.rect.adjusted(icon.right() + 16 - option.rect.left(), 10, -16, -10);
  QFont titleFont = option.font;
  titleFont.setPixelSize(15);
  const QFontMetrics titleMetrics(titleFont);
  painter->setFont(titleFont);
  QRect line(body.left(), body.top(), body.width(), titleMetrics.height());
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(index.data(StaffListModel::NameRole).toString(), Qt::ElideRight, line.width()));

  QFont subtitleFont = option.font;
  subtitleFont.setPixelSize(13);
  painter->setFont(subtitleFont);
  painter->setPen(ThemeAppColors::greytext(dark));
  // The same rectangle moves down past the title plus 2 px, then takes the smaller font's height.
  line.translate(0, titleMetrics.height() + 2);
  line.setHeight(QFontMetrics(subtitleFont).height());
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, index.data(StaffListModel::TypeRole).toString());

  painter->setPen(option.palette.color(QPalette::Mid));
  // bottom() is the last pixel row inside the rectangle, so the line stays within this row.
  painter->drawLine(option.rect.left() + 16, option.rect.bottom(), option.rect.right() - 16, option.rect.bottom());
  painter->restore();
}
