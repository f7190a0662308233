/*
 * Paints the history directly with QPainter, without a widget per row. sizeHint chooses the height
 * through the model's roles, and paint splits into the same cases: heading, closing row, sale.
 * paint also needs the index to belong to a PosHistoryModel itself; through a proxy model it draws
 * nothing. Row heights are fixed while the text lines are stacked by font metrics, so a change to
 * font sizes or offsets has to be checked against the height constants.
 */
#include "app_ui/src/sreens/pos_ui/pos_history_row.h"

#include "app_ui/src/sreens/pos_ui/pos_history_model.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/utils.h"

#include <QPainter>

namespace {

// Draws a rounded chip at `left` on the row's chip line; gives its right edge.
int drawChip(QPainter* painter, const QString& text, int left, int top, const QFont& font, const QColor& fill,
             const QColor& textColor) {
  const QFontMetrics metrics(font);
  // 8 px of room on the left and right, 3 px above and below: text 40 wide and 13 high gives a
  // chip of 56 x 19.
  const QRect chip(left, top, metrics.horizontalAdvance(text) + 16, metrics.height() + 6);
  // An invalid fill selects the outlined style: a lighter border, no filling and text in
  // textColor. A valid fill drops the border and turns the text white.
  painter->setPen(fill.isValid() ? Qt::NoPen : QPen(textColor.lighter(150)));
  painter->setBrush(fill.isValid() ? fill : Qt::transparent);
  painter->drawRoundedRect(chip, chip.height() / 2.0, chip.height() / 2.0);
  painter->setPen(fill.isValid() ? QColor(Qt::white) : textColor);
  painter->setFont(font);
  painter->drawText(chip, Qt::AlignCenter, text);
  // QRect::right() is left + width - 1: a chip at 12 that is 56 wide gives 67, and the caller's 8
  // px gap starts the next at 75.
  return chip.right();
}

}  // namespace

bool paidChip(const QString& status) { return status == QLatin1String("PAID"); }

QSize PosHistoryRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.data(PosHistoryModel::IsOlderRole).toBool()) return QSize(option.rect.width(), kOlderHeight);
  if (!index.data(PosHistoryModel::IsHeadingRole).toBool()) return QSize(option.rect.width(), kSaleHeight);
  const bool first = index.data(PosHistoryModel::IsFirstHeadingRole).toBool();
  // The first heading is 36 high; later ones are 56, the extra 20 separating them from the day
  // above.
  return QSize(option.rect.width(), kHeadingHeight + (first ? 0 : kSectionGap));
}

void PosHistoryRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const PosHistoryModel*>(index.model());
  if (!model) return;
  // The heading and closing-row branches return early, so each restores the painter itself; a new
  // early return must do so too.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect rect = option.rect.adjusted(12, 0, -12, 0);
  const QColor text = option.palette.color(QPalette::Text);
  const QColor grey = ThemeAppColors::greytext(isDarkMode());

  if (model->isHeading(index.row())) {
    QFont font = option.font;
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(QColor::fromRgba(AppColors::accent));
    // Anchored to the bottom so that the section gap falls above the text. For a row at top 100
    // and height 56, bottom() is 155 and the box starts at 155 - 36 + 1 = 120.
    const QRect box(rect.left(), rect.bottom() - kHeadingHeight + 1, rect.width(), kHeadingHeight);
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
    return;
  }

  if (model->isOlderRow(index.row())) {
    // Below the oldest day held: its sales may go on in the next page, or that page failed (a click
    // asks again).
    const bool failed = model->older() == OlderSales::failed;
    QFont font = option.font;
    font.setPixelSize(13);
    painter->setFont(font);
    // A failed page gives up 70 px on the right, where "Retry" is drawn below.
    const QRect box = rect.adjusted(0, 0, failed ? -70 : 0, 0);
    painter->setPen(failed ? QColor(0xD3, 0x2F, 0x2F) : grey);
    // Eliding at twice the box width lets a long reason wrap to about two lines: a 200 px box
    // takes up to 400 px of text.
    painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
                      QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, box.width() * 2));
    if (failed) {
      font.setBold(true);
      painter->setFont(font);
      painter->setPen(QColor::fromRgba(AppColors::accent));
      painter->drawText(QRect(rect.right() - 70, rect.top(), 70, rect.height()), Qt::AlignCenter, QStringLiteral("Retry"));
    }
    painter->restore();
    return;
  }

  const SoldSale& sale = model->sale(index.row());
  // Filled before any text, which it would otherwise cover, and over the full row rather than the
  // inset rect.
  if (option.state & QStyle::State_MouseOver) painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
  QFont small = option.font;
  small.setPixelSize(12);
  small.setBold(true);
  painter->setFont(small);
  // A sale the backend has not recorded says so where its number would be.
  const int unsent = index.data(PosHistoryModel::UnsentRole).toInt();
  painter->setPen(unsent == PosHistoryModel::waiting   ? QColor(0xE6, 0x8A, 0x00)
                  : unsent == PosHistoryModel::refused ? QColor(0xD3, 0x2F, 0x2F)
                                                       : grey);
  const QFontMetrics smallMetrics(small);
  // The 30 px left free on the right keep long texts clear of the 24 px arrow box.
  const QRect titleBox(rect.left(), rect.top() + 6, rect.width() - 30, smallMetrics.height());
  painter->drawText(titleBox, Qt::AlignLeft,
                    smallMetrics.elidedText(index.data().toString(), Qt::ElideRight, titleBox.width()));
  QFont amountFont = option.font;
  amountFont.setPixelSize(15);
  painter->setFont(amountFont);
  painter->setPen(text);
  const int amountTop = rect.top() + 6 + smallMetrics.height();
  const QFontMetrics amountMetrics(amountFont);
  // A sale without an amount draws an empty line; the chips keep their place because their top
  // comes from the font metrics.
  painter->drawText(QRect(rect.left(), amountTop, rect.width() - 30, amountMetrics.height()), Qt::AlignLeft,
                    sale.paymentAmount ? money(*sale.paymentAmount) : QString());

  QFont chipFont = option.font;
  chipFont.setPixelSize(11);
  const int chipTop = amountTop + amountMetrics.height() + 4;
  // A missing status is shown as "null" and, not being "PAID", gets the outlined chip.
  const QString status = sale.texts->paymentStatus.value_or(QStringLiteral("null"));
  const int after = drawChip(painter, status, rect.left(), chipTop, chipFont,
                             paidChip(status) ? QColor(0x2E, 0x7D, 0x32) : QColor(), text);
  drawChip(painter, sale.texts->paymentType.value_or(QStringLiteral("null")), after + 8, chipTop, chipFont, QColor(), text);

  painter->setPen(grey);
  painter->setFont(amountFont);
  painter->drawText(QRect(rect.right() - 24, rect.top(), 24, rect.height()), Qt::AlignCenter, QStringLiteral("\u203A"));
  painter->setPen(option.palette.color(QPalette::Mid));
  // Drawn last on the row's bottom pixel line, so the hover fill does not hide it.
  painter->drawLine(rect.left(), option.rect.bottom(), rect.right(), option.rect.bottom());
  painter->restore();
}
