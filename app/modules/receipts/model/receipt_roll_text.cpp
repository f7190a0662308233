/*
 * Lays a receipt out as lines of text for a roll of a given number of columns. receiptRollLines
 * walks the receipt from top to bottom and hands each piece to a RollWriter, which wraps, pads or
 * centres it with spaces and collects the lines with their bold flag. Everything is measured in
 * characters, so the layout relies on a fixed-width font.
 */
#include "app/modules/receipts/model/receipt_roll_text.h"

#include <QStringList>

namespace {

class RollWriter {
 public:
  explicit RollWriter(int columns) : columns_(columns) {}

  // Words over as many lines as they need; a word longer than a line is cut.
  void wrapped(const QString& text, bool centred = false, bool bold = false, int indent = 0) {
    const QString pad(indent, QLatin1Char(' '));
    QString current;
    for (QString word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // Each pass must cut off at least one character, so columns_ has to be greater than indent.
      // With 32 columns a word of 70 gives two full lines, and the 6 characters left start the
      // next one.
      while (word.size() > columns_ - indent) {
        flush(current, pad, centred, bold);
        add(pad + word.left(columns_ - indent), centred, bold);
        word = word.mid(columns_ - indent);
      }
      // The 1 is the space between words: at 32 columns, 28 characters held take a word of 3, but
      // one of 4 starts a new line.
      if (!current.isEmpty() && current.size() + 1 + word.size() > columns_ - indent) flush(current, pad, centred, bold);
      current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    flush(current, pad, centred, bold);
  }

  // A label on the left, a value on the right; a value too long for the line goes under the label.
  void pair(const QString& label, const QString& value, bool bold = false) {
    // At least one space must remain between the two. At 32 columns "TOTAL" and "Ksh 1,234.50"
    // take 5 and 12, leaving 15 spaces.
    if (label.size() + 1 + value.size() <= columns_) {
      add(label + QString(columns_ - label.size() - value.size(), QLatin1Char(' ')) + value, false, bold);
      return;
    }
    wrapped(label, false, bold);
    wrapped(value, false, bold, 2);
  }

  void rule() { add(QString(columns_, QLatin1Char('-')), false, false); }
  void blank() { add(QString(), false, false); }
  // Moves the lines out, so it is the last call on a writer.
  std::vector<RollLine> take() { return std::move(lines_); }

 private:
  void flush(QString& current, const QString& pad, bool centred, bool bold) {
    if (!current.isEmpty()) add(pad + current, centred, bold);
    current.clear();
  }
  void add(const QString& text, bool centred, bool bold) {
    // An odd space left over falls to the right: "Thank you" on 32 columns has 23 to spare and
    // gets 11 in front.
    const int room = int(columns_ - text.size());
    lines_.push_back({centred && room > 0 ? QString(room / 2, QLatin1Char(' ')) + text : text, bold});
  }

  int columns_;
  std::vector<RollLine> lines_;
};

}  // namespace

std::vector<RollLine> receiptRollLines(const Receipt& receipt, int columns) {
  RollWriter out(columns);
  out.wrapped(receipt.shop.businessName, true, true);
  if (!receipt.shop.branchName.isEmpty()) out.wrapped(receipt.shop.branchName, true);
  if (!receipt.shop.branchAddress.isEmpty()) out.wrapped(receipt.shop.branchAddress, true);
  out.rule();
  out.pair(QStringLiteral("Sale No:"), receipt.saleNumberText());
  out.pair(QStringLiteral("Date:"), receipt.soldAtText());
  if (!receipt.servedBy.isEmpty()) out.pair(QStringLiteral("Served by:"), receipt.servedBy);
  out.rule();
  for (const ReceiptLine& line : receipt.lines) {
    out.wrapped(line.strength.isEmpty() ? line.name : line.name + QLatin1Char(' ') + line.strength, false, true);
    // The leading spaces set the figures in under the name; they are lost when the pair is too
    // long for one line, as wrapped simplifies its text.
    out.pair(QStringLiteral("  %1 x %2").arg(line.quantity).arg(receiptAmount(line.unitPriceCents)),
             receiptAmount(line.totalCents));
    if (line.promotionCents > 0)
      out.pair(QStringLiteral("  Promotion saved"), receiptAmount(line.promotionCents));
  }
  out.rule();
  out.pair(QStringLiteral("Subtotal"), receiptAmount(receipt.subtotalCents));
  if (receipt.discountCents != 0)
    out.pair(QStringLiteral("Discount"), QStringLiteral("-") + receiptAmount(receipt.discountCents));
  out.pair(QStringLiteral("TOTAL"), receiptMoney(receipt.totalCents), true);
  out.pair(QStringLiteral("VAT included"), receiptAmount(receipt.vatCents));
  if (receipt.promotionCents > 0) out.pair(QStringLiteral("Promotions saved"), receiptAmount(receipt.promotionCents));
  out.pair(QStringLiteral("Payment:"), receipt.paymentMethod);
  out.rule();
  out.wrapped(QStringLiteral("Thank you"), true);
  return out.take();
}
