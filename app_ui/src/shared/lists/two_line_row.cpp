/*
 * Draws list entries by hand: an optional icon at the left and two lines of text cut to the width
 * that remains. The view takes the row's size from sizeHint, then paint derives each position from
 * the rectangle it is handed. The glyph is the only state of its own, so rows differ just by what
 * the index returns for the two text roles.
 */
#include "app_ui/src/shared/lists/two_line_row.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>

namespace {
constexpr int kRowIconSize = 28;
}

TwoLineRow::TwoLineRow(std::optional<char16_t> glyph, QObject* parent) : QStyledItemDelegate(parent), glyph_(glyph) {}

QSize TwoLineRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kHeight);
}

void TwoLineRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const bool dark = isDarkMode();
  if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
    painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
  const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);

  int textLeft = option.rect.left() + 16;
  painter->setPen(text);
  if (glyph_) {
    const QRect icon(textLeft, option.rect.center().y() - kRowIconSize / 2, kRowIconSize, kRowIconSize);
    painter->setFont(CustomIcons::font(kRowIconSize - 4));
    painter->drawText(icon, Qt::AlignCenter, CustomIcons::text(*glyph_));
    // QRect::right() is the last pixel inside: in a row starting at 0 the icon spans 16 to 43, so
    // the text starts at 59. Without a glyph it starts at 16.
    textLeft = icon.right() + 16;
  }

  // textLeft is measured in the view, while adjusted() takes an offset from the row's own edge,
  // hence the subtraction. In a row 64 high this leaves 44 pixels for both lines.
  const QRect body = option.rect.adjusted(textLeft - option.rect.left(), 10, -16, -10);
  QFont titleFont = option.font;
  titleFont.setPixelSize(15);
  const QFontMetrics titleMetrics(titleFont);
  painter->setFont(titleFont);
  QRect line(body.left(), body.top(), body.width(), titleMetrics.height());
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, line.width()));

  QFont subtitleFont = option.font;
  subtitleFont.setPixelSize(13);
  painter->setFont(subtitleFont);
  painter->setPen(ThemeAppColors::greytext(dark));
  line.translate(0, titleMetrics.height() + 2);
  line.setHeight(QFontMetrics(subtitleFont).height());
  const QFontMetrics subtitleMetrics(subtitleFont);
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    subtitleMetrics.elidedText(index.data(kSubtitleRole).toString(), Qt::ElideRight, line.width()));

  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(option.rect.left() + 16, option.rect.bottom(), option.rect.right() - 16, option.rect.bottom());
  painter->restore();
}
