/*
 * Draws a table cell from what the model's roles say about it: whether the cell exists, whether it
 * lies in the header row, and the kind of its status. A missing cell returns before the painter is
 * touched; otherwise background, border and text are drawn in that order between save and restore,
 * so the next cell starts with a clean painter.
 */
#include "app_ui/src/sreens/stock_ui/bulk_cell_delegate.h"

#include "app_ui/src/sreens/stock_ui/bulk_rows_model.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>

namespace {

constexpr int kTextPadding = 6;

QColor statusColour(UIBulkRowStatus::Kind kind, const QPalette& palette, bool dark) {
  switch (kind) {
    case UIBulkRowStatus::Kind::ready: return dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
    case UIBulkRowStatus::Kind::added: return dark ? QColor(0x4D, 0xD0, 0xE1) : QColor(0x00, 0x83, 0x8F);
    case UIBulkRowStatus::Kind::problem: return dark ? QColor(0xEF, 0x9A, 0x9A) : QColor(0xC6, 0x28, 0x28);
    case UIBulkRowStatus::Kind::waiting: return palette.color(QPalette::PlaceholderText);
    case UIBulkRowStatus::Kind::none: break;
  }
  // Reached for the kind none, whose text has no colour of its own.
  return palette.color(QPalette::Text);
}

}  // namespace

void BulkCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.data(BulkCellExistsRole).toBool()) return;
  const bool dark = isDarkMode();
  const bool header = index.data(BulkCellHeaderRole).toBool();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The 0.5 wide pen draws half its width on each side of the line, so an inset of 0.25 keeps the
  // border inside the cell.
  const QRectF cell = QRectF(option.rect).adjusted(0.25, 0.25, -0.25, -0.25);
  if (header) painter->fillRect(cell, dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0));
  painter->setPen(QPen(dark ? QColor(0x75, 0x75, 0x75) : QColor(0x9E, 0x9E, 0x9E), 0.5));
  painter->drawRect(cell);

  QColor text = option.palette.color(QPalette::Text);
  if (index.column() == BulkRowsModel::kStatusColumn)
    text = statusColour(UIBulkRowStatus::Kind(index.data(BulkStatusKindRole).toInt()), option.palette, dark);
  painter->setPen(text);
  QFont font = option.font;
  font.setBold(header);
  painter->setFont(font);
  const QRect textArea = option.rect.adjusted(kTextPadding, 0, -kTextPadding, 0);
  // Measured with the font just set, since bold header text needs more room than option.font would
  // suggest.
  const QString shown =
      QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textArea.width());
  painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  painter->restore();
}
