/*
 * Flattens sales into one row per sold line, repeating the sale's date, number, payment method and
 * server on each. The discount is not read from a field but worked out as the line totals minus
 * the payment, then split among the lines. The job applies the same range check twice, once for
 * the expected count and once while writing, and builds a sale's rows only when they are due.
 */
#include "app/modules/exports/model/sales_export.h"

#include "app/modules/exports/model/export_cells.h"
#include "app/modules/stock_management/model/cents.h"

#include <algorithm>
#include <vector>

namespace {

// The strength held for the stock goes first; the product's is the fallback.
QString soldStrength(const SoldItem& item) { return item.stockStrength.value_or(item.productStrengths); }

// Each line's share of `discount`, in cents: proportional to its total, the last line taking what
// rounding left, so the shares add up exactly.
std::vector<qint64> discountShares(const std::vector<SoldLine>& lines, qint64 discount) {
  std::vector<qint64> shares(lines.size(), 0);
  qint64 total = 0;
  for (const SoldLine& line : lines) total += cents(line.totalPrice.value_or(0));
  // With nothing to share, or no positive total to divide by, the shares stay zero. An empty list
  // must also stop here, because back() below needs an element.
  if (discount == 0 || total <= 0 || lines.empty()) return shares;
  qint64 given = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    // Integer division drops the fraction of a cent. Three lines of 10.00 with 1.00 off give 100 *
    // 1000 / 3000 = 33 for the first two, and the last takes 100 - 66 = 34.
    shares[i] = discount * cents(lines[i].totalPrice.value_or(0)) / total;
    given += shares[i];
  }
  shares.back() = discount - given;
  return shares;
}

}  // namespace

QStringList salesExportHeader() {
  return {QStringLiteral("Date"),       QStringLiteral("Time"),      QStringLiteral("Sale number"),
          QStringLiteral("Product"),    QStringLiteral("Brand"),     QStringLiteral("Strength"),
          QStringLiteral("Quantity"),   QStringLiteral("Unit price"), QStringLiteral("Discount"),
          QStringLiteral("Line total"), QStringLiteral("Payment method"), QStringLiteral("Served by")};
}

bool isSaleInRange(const SoldSale& sale, QDate from, QDate to) {
  // A sale without a date belongs to no range and is left out.
  if (!sale.orderDate) return false;
  const QDate day = sale.orderDate->date();
  return day >= from && day <= to;
}

QList<QStringList> saleExportRows(const SoldSale& sale) {
  // Summed in cents, since adding doubles could make a discount out of a rounding error. A payment
  // above this sum, or none recorded, counts as no discount.
  qint64 linesTotal = 0;
  for (const SoldLine& line : sale.lines) linesTotal += cents(line.totalPrice.value_or(0));
  // The sale records what was paid; what the lines add up to beyond that was given off.
  const qint64 discount = sale.paymentAmount ? std::max<qint64>(0, linesTotal - cents(*sale.paymentAmount)) : 0;
  const std::vector<qint64> shares = discountShares(sale.lines, discount);

  const QString date = sale.orderDate ? sale.orderDate->date().toString(Qt::ISODate) : QString();
  const QString time = sale.orderDate ? sale.orderDate->time().toString(QStringLiteral("HH:mm:ss")) : QString();
  const QString number = plainCount(sale.id);
  const QString payment = sale.texts->paymentType.value_or(QString());
  const QString servedBy = sale.texts->servedBy.value_or(QString());
  QList<QStringList> rows;
  for (std::size_t i = 0; i < sale.lines.size(); ++i) {
    const SoldLine& line = sale.lines[i];
    const SoldItem& item = *line.item;
    rows.push_back({date, time, number, item.name ? item.name->trimmed() : QString(), item.brand.value_or(QString()),
                    soldStrength(item),
                    plainCount(line.quantity), plainMoney(line.itemPrice), plainMoneyCents(shares[i]),
                    plainMoney(line.totalPrice), payment, servedBy});
  }
  return rows;
}

ExportJob salesExportJob(SalesList sales, QDate from, QDate to) {
  qint64 expected = 0;
  for (const SoldSale& sale : sales)
    if (isSaleInRange(sale, from, to)) expected += qint64(sale.lines.size());
  return ExportJob{
      .what = QStringLiteral("sale lines"),
      .header = salesExportHeader(),
      .expectedRows = expected,
      .rows = [sales = std::move(sales), from, to](const ExportRowSink& write) {
        for (const SoldSale& sale : sales)
          if (isSaleInRange(sale, from, to))
            for (const QStringList& row : saleExportRows(sale)) write(row);
      },
  };
}
