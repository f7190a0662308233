/*
 * Paints a receipt in device pixels from sizes given in millimetres. For a roll, page setup
 * measures the receipt to decide the page's length, and drawing then lays out the same lines in
 * the same font, so the measuring and painting code must change together. A4 has a fixed page
 * instead: a sheet painter moves one vertical position down through heading, table and totals,
 * asking for room before each item and before the totals, which may open another sheet. A refused
 * new page stops the drawing and comes back to the caller as false.
 */
#include "app/modules/receipts/view/receipt_renderer.h"

#include "app/modules/receipts/model/receipt_roll_text.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// Applied on all four sides of the roll's page, and taken off twice from the width to get the
// printable part.
constexpr double kRollMarginMm = 2.5;
constexpr double kRollFeedMm = 6;       // blank paper after the last line, for the tear-off
constexpr double kRollLogoMm = 16;      // the logo's height at most
constexpr double kSheetMarginMm = 15;
constexpr double kSheetLogoMm = 22;

// Every paper other than roll58 counts as 80 mm here, so callers sort out A4 first.
double rollWidthMm(ReceiptPaper paper) { return paper == ReceiptPaper::roll58 ? 58 : 80; }
// An inch is 25.4 mm, so 600 dpi gives about 23.6 pixels per millimetre. The vertical resolution
// serves both directions.
double receiptPxPerMm(const QPaintDevice& device) { return device.logicalDpiY() / 25.4; }

QFont receiptMonoFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  // If the named family is not installed, the hint steers Qt to another monospace font; the roll's
  // text is laid out by character count and needs equal widths.
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

// The monospace font at the size that puts `columns` characters on the printable width.
QFont rollFont(const QPaintDevice& device, ReceiptPaper paper) {
  QFont font = receiptMonoFont();
  // A trial size: the text is measured at 10 points and the result scaled from there.
  font.setPointSizeF(10);
  const double widthPx = (rollWidthMm(paper) - 2 * kRollMarginMm) * receiptPxPerMm(device);
  // Measured in bold, the wider of the two: a bold line must fit as well.
  QFont bold = font;
  bold.setBold(true);
  const QString line(receiptColumns(paper), QLatin1Char('0'));
  const double advance = std::max(QFontMetricsF(font, &device).horizontalAdvance(line),
                                  QFontMetricsF(bold, &device).horizontalAdvance(line));
  // Width grows with point size, so a rule of three finds the size. If the line measures 66.25 mm
  // at 10 points and 53 mm are printable, the result is 10 * 0.8 * 0.98 = 7.84 points; the 2%
  // spare absorbs rounding in the font's widths.
  font.setPointSizeF(10 * widthPx / advance * 0.98);
  return font;
}

// Fits the logo into the box, scaling up as well as down. A 400 x 100 picture in 53 x 16 mm is
// limited by its width and becomes 53 x 13.25 mm. Without a logo the size is invalid, which
// callers test with isEmpty.
QSizeF logoSizeMm(const QImage& logo, double maxWidthMm, double maxHeightMm) {
  if (logo.isNull()) return {};
  return QSizeF(logo.size()).scaled(QSizeF(maxWidthMm, maxHeightMm), Qt::KeepAspectRatio);
}

// --- Thermal roll ----------------------------------------------------------------------------------

double rollLengthMm(const QPaintDevice& device, const Receipt& receipt, ReceiptPaper paper, const QImage& logo) {
  const QFont font = rollFont(device, paper);
  const double lineMm = QFontMetricsF(font, &device).lineSpacing() / receiptPxPerMm(device);
  const QSizeF logoMm = logoSizeMm(logo, rollWidthMm(paper) - 2 * kRollMarginMm, kRollLogoMm);
  const double logoBlock = logoMm.isEmpty() ? 0 : logoMm.height() + 2;
  // For example, 40 lines of 3.5 mm under a 16 mm logo need 5 + 18 + 140 + 6 = 169 mm. The logo's
  // 2 mm gap has to match the one in paintRoll.
  return 2 * kRollMarginMm + logoBlock + double(receiptRollLines(receipt, receiptColumns(paper)).size()) * lineMm +
         kRollFeedMm;
}

void paintRoll(QPainter& painter, const QPaintDevice& device, const Receipt& receipt, ReceiptPaper paper,
               const QImage& logo) {
  const double mm = receiptPxPerMm(device);
  QFont font = rollFont(device, paper);
  // Zero is the top of the printable area, as the page's margins already lie outside the painter's
  // coordinates.
  double y = 0;
  const QSizeF logoMm = logoSizeMm(logo, rollWidthMm(paper) - 2 * kRollMarginMm, kRollLogoMm);
  if (!logoMm.isEmpty()) {
    const QRectF target((device.width() - logoMm.width() * mm) / 2, 0, logoMm.width() * mm, logoMm.height() * mm);
    painter.drawImage(target, logo);
    y = target.bottom() + 2 * mm;
  }
  // Taken once from the regular font, so bold lines advance by the same step that rollLengthMm
  // counted.
  const QFontMetricsF metrics(font, &device);
  for (const RollLine& line : receiptRollLines(receipt, receiptColumns(paper))) {
    font.setBold(line.bold);
    painter.setFont(font);
    // drawText places the baseline at this point, so the ascent is added to keep the line's top at
    // y.
    painter.drawText(QPointF(0, y + metrics.ascent()), line.text);
    y += metrics.lineSpacing();
  }
}

// --- A4 sheet --------------------------------------------------------------------------------------

class SheetPainter {
 public:
  // Keeps references only, so the painter, device, receipt and logo must outlive this object. The
  // width is that of the printable area, in pixels.
  SheetPainter(QPainter& painter, QPagedPaintDevice& device, const Receipt& receipt, const QImage& logo)
      : p_(painter), device_(device), r_(receipt), logo_(logo), mm_(receiptPxPerMm(device)), width_(device.width()) {
    body_.setPointSizeF(10);
  }

  // The order matters: each part draws at y_ and leaves it below itself for the next. The heading
  // and first table heading ask for no room, as they open the first sheet.
  bool paint() {
    header();
    tableHeader();
    for (const ReceiptLine& line : r_.lines)
      if (!item(line)) return false;
    return totals();
  }

 private:
  double lineHeight(const QFont& font) const { return QFontMetricsF(font, &device_).lineSpacing(); }
  QFont sized(double points, bool bold = false) const {
    QFont font = body_;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }
  void text(const QRectF& box, const QString& value, const QFont& font, int flags = Qt::AlignLeft,
            const QColor& colour = Qt::black) {
    p_.setFont(font);
    p_.setPen(colour);
    // Single-line drawing keeps a line break inside a name or address from spilling into the next
    // row.
    p_.drawText(box, flags | Qt::AlignVCenter | Qt::TextSingleLine, value);
  }
  // Room for `height` more on this sheet, starting a new one (with the table's heading) when full.
  bool room(double height) {
    // An exact fit still counts as room. Otherwise y_ is reset for the new sheet, so callers must
    // read it only after this call.
    if (y_ + height <= device_.height()) return true;
    if (!device_.newPage()) return false;
    const QFont font = sized(9);
    text(QRectF(0, 0, width_, lineHeight(font)), QStringLiteral("Sale No: %1 (continued)").arg(r_.saleNumberText()), font,
         Qt::AlignRight, Qt::darkGray);
    // Set before tableHeader, which draws at y_ and moves it below the grey bar.
    y_ = lineHeight(font) + 3 * mm_;
    tableHeader();
    return true;
  }

  // The logo, the business and branch beside it, and the sale on the right; a long name is cut
  // short rather than run into the sale's lines.
  void header() {
    struct Line {
      QString text;
      QFont font;
    };
    std::vector<Line> sale{{QStringLiteral("RECEIPT"), sized(20, true)},
                           {QStringLiteral("Sale No: ") + r_.saleNumberText(), sized(10)},
                           {QStringLiteral("Date: ") + r_.soldAtText(), sized(10)}};
    if (!r_.servedBy.isEmpty()) sale.push_back({QStringLiteral("Served by: ") + r_.servedBy, sized(10)});
    double saleWidth = 0;
    for (const Line& line : sale)
      saleWidth = std::max(saleWidth, QFontMetricsF(line.font, &device_).horizontalAdvance(line.text));
    // At most half the sheet goes to the sale's lines, so a long seller's name cannot push out the
    // shop's.
    saleWidth = std::min(saleWidth, width_ / 2);
    double right = 0;
    for (const Line& line : sale) {
      const QFontMetricsF metrics(line.font, &device_);
      text(QRectF(width_ - saleWidth, right, saleWidth, lineHeight(line.font)),
           metrics.elidedText(line.text, Qt::ElideRight, saleWidth), line.font, Qt::AlignRight);
      right += lineHeight(line.font);
    }

    double left = 0;
    const QSizeF logoMm = logoSizeMm(logo_, 50, kSheetLogoMm);
    if (!logoMm.isEmpty()) {
      p_.drawImage(QRectF(0, 0, logoMm.width() * mm_, logoMm.height() * mm_), logo_);
      left = logoMm.width() * mm_ + 5 * mm_;
    }
    // On a printable width of 180 mm, with 45 mm of sale lines and a 40 mm wide logo, left is 45
    // and the shop gets 180 - 45 - 6 - 45 = 84 mm. The floor of 0 keeps the box from getting a
    // negative width.
    const double shopWidth = std::max(0.0, width_ - saleWidth - 6 * mm_ - left);
    double y = 0;
    for (const Line& line : {Line{r_.shop.businessName, sized(16, true)}, Line{r_.shop.branchName, sized(10)},
                             Line{r_.shop.branchAddress, sized(10)}}) {
      if (line.text.isEmpty()) continue;
      const QFontMetricsF metrics(line.font, &device_);
      text(QRectF(left, y, shopWidth, lineHeight(line.font)), metrics.elidedText(line.text, Qt::ElideRight, shopWidth),
           line.font);
      y += lineHeight(line.font);
    }
    // The table starts below the tallest of the three blocks. A missing logo has a negative height
    // here and so never decides it.
    y_ = std::max({y, right, logoMm.height() * mm_}) + 10 * mm_;
  }

  // Item | Qty | Unit price | Total, right-aligned figures.
  QRectF column(int index, double top, double height) const {
    // Column borders as fractions of the width, with 2 mm of padding on either side. On 180 mm,
    // the Qty column runs from 104.4 to 122.4 mm and its text box is 14 mm wide.
    static constexpr double kEdges[] = {0.0, 0.58, 0.68, 0.84, 1.0};
    return QRectF(kEdges[index] * width_ + 2 * mm_, top, (kEdges[index + 1] - kEdges[index]) * width_ - 4 * mm_, height);
  }

  void tableHeader() {
    const QFont font = sized(10, true);
    const double h = lineHeight(font) + 3 * mm_;
    p_.fillRect(QRectF(0, y_, width_, h), QColor(0xEE, 0xEE, 0xEE));
    const char* titles[] = {"Item", "Qty", "Unit price", "Total"};
    for (int i = 0; i < 4; ++i)
      text(column(i, y_, h), QString::fromLatin1(titles[i]), font, i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    y_ += h;
  }

  bool item(const ReceiptLine& line) {
    const QFont font = sized(10);
    const QFont note = sized(8.5);
    const double h = lineHeight(font) + 2 * mm_;
    // The note's height is part of the room asked for, so a promotion note stays on the same sheet
    // as its item.
    const double noteH = line.promotionCents > 0 ? lineHeight(note) : 0;
    if (!room(h + noteH)) return false;
    const QString name = line.strength.isEmpty() ? line.name : line.name + QStringLiteral("  ") + line.strength;
    const QFontMetricsF metrics(font, &device_);
    text(column(0, y_, h), metrics.elidedText(name, Qt::ElideRight, column(0, y_, h).width()), font);
    text(column(1, y_, h), QString::number(line.quantity), font, Qt::AlignRight);
    text(column(2, y_, h), receiptAmount(line.unitPriceCents), font, Qt::AlignRight);
    text(column(3, y_, h), receiptAmount(line.totalCents), font, Qt::AlignRight);
    y_ += h;
    if (noteH > 0) {
      // Already taken off the unit price: told, not subtracted again.
      text(column(0, y_ - 1 * mm_, noteH), QStringLiteral("Promotion saved"), note, Qt::AlignLeft, Qt::darkGray);
      text(column(3, y_ - 1 * mm_, noteH), receiptAmount(line.promotionCents), note, Qt::AlignRight, Qt::darkGray);
      // The note was drawn 1 mm higher, inside the item's bottom padding; advancing by its full
      // height leaves that millimetre above the rule.
      y_ += noteH;
    }
    p_.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 0.2 * mm_));
    p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    return true;
  }

  bool totals() {
    struct Row {
      QString label, value;
      bool bold;
    };
    // The rows are collected before anything is drawn, because their number decides how much room
    // the block needs.
    std::vector<Row> rows{{QStringLiteral("Subtotal"), receiptAmount(r_.subtotalCents), false}};
    if (r_.discountCents != 0)
      rows.push_back({QStringLiteral("Discount"), QStringLiteral("-") + receiptAmount(r_.discountCents), false});
    rows.push_back({QStringLiteral("TOTAL"), receiptMoney(r_.totalCents), true});
    rows.push_back({QStringLiteral("VAT included"), receiptAmount(r_.vatCents), false});
    if (r_.promotionCents > 0) rows.push_back({QStringLiteral("Promotions saved"), receiptAmount(r_.promotionCents), false});
    rows.push_back({QStringLiteral("Payment:"), r_.paymentMethod, false});

    const double rowH = lineHeight(sized(12, true)) + 1.5 * mm_;
    // Reserves the whole block at once, so the totals are not split over two sheets. The last 20
    // mm hold the 14 mm gap and the closing line.
    if (!room(6 * mm_ + rowH * double(rows.size()) + 20 * mm_)) return false;
    y_ += 6 * mm_;
    const double left = width_ * 0.55;
    for (const Row& row : rows) {
      const QFont font = row.bold ? sized(12, true) : sized(10);
      if (row.bold) {
        p_.setPen(QPen(Qt::black, 0.3 * mm_));
        p_.drawLine(QPointF(left, y_), QPointF(width_, y_));
      }
      text(QRectF(left + 2 * mm_, y_, width_ * 0.2, rowH), row.label, font);
      // The value's box spans the whole block and is aligned right, so it shares the row with the
      // label on the left.
      text(QRectF(left, y_, width_ - left - 2 * mm_, rowH), row.value, font, Qt::AlignRight);
      y_ += rowH;
    }
    y_ += 14 * mm_;
    text(QRectF(0, y_, width_, lineHeight(sized(10))), QStringLiteral("Thank you"), sized(10), Qt::AlignHCenter);
    return true;
  }

  QPainter& p_;
  QPagedPaintDevice& device_;
  const Receipt& r_;
  const QImage& logo_;
  const double mm_;
  const double width_;
  QFont body_;
  double y_ = 0;
};

}  // namespace

// The device's resolution must be final before this call, since a roll's length is measured on it.
// A4 ignores the receipt and the logo.
void setUpReceiptPage(QPagedPaintDevice& device, const Receipt& receipt, ReceiptPaper paper, const QImage& logo) {
  if (paper == ReceiptPaper::a4) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kSheetMarginMm, kSheetMarginMm, kSheetMarginMm, kSheetMarginMm),
                                     QPageLayout::Millimeter));
    return;
  }
  const double width = rollWidthMm(paper);
  // ExactMatch keeps Qt from swapping the measured size for a standard one that is close to it.
  const QPageSize roll(QSizeF(width, rollLengthMm(device, receipt, paper, logo)), QPageSize::Millimeter,
                       QStringLiteral("Receipt roll %1 mm").arg(width), QPageSize::ExactMatch);
  device.setPageLayout(QPageLayout(roll, QPageLayout::Portrait,
                                   QMarginsF(kRollMarginMm, kRollMarginMm, kRollMarginMm, kRollMarginMm),
                                   QPageLayout::Millimeter));
}

bool drawReceipt(QPagedPaintDevice& device, const Receipt& receipt, ReceiptPaper paper, const QImage& logo) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  bool drawn = true;
  if (paper == ReceiptPaper::a4) {
    SheetPainter sheet(painter, device, receipt, logo);
    drawn = sheet.paint();
  } else {
    paintRoll(painter, device, receipt, paper, logo);
  }
  // end() is called first so that the painter is closed even when drawing has failed; success
  // needs both.
  return painter.end() && drawn;
}
