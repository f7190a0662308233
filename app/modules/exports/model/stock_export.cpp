/*
 * Turns stock lines into spreadsheet rows whose cells follow the header's order, so a column added
 * to one list must be added at the same place in the other. Missing values become empty cells,
 * except the tax rate, which becomes 0. The job owns the list and formats a row only when it is
 * about to be written, so that work happens on the writing thread.
 */
#include "app/modules/exports/model/stock_export.h"

#include "app/modules/exports/model/export_cells.h"

namespace {

// "16", "12.5": a rate as typed, no trailing zeros.
QString plainTaxRate(double rate) { return QString::number(rate, 'g', 12); }

}  // namespace

QStringList stockExportHeader() {
  return {QStringLiteral("Product"),        QStringLiteral("Brand"),           QStringLiteral("Strength"),
          QStringLiteral("Pack size"),      QStringLiteral("Quantity"),        QStringLiteral("Alert quantity"),
          QStringLiteral("Desired quantity"), QStringLiteral("Buying price"),  QStringLiteral("Selling price"),
          QStringLiteral("Tax / VAT %"),    QStringLiteral("Discount"),        QStringLiteral("Expiry date"),
          QStringLiteral("Expiry notice (months)"), QStringLiteral("Stock id")};
}

QStringList stockExportRow(const StockData& line) {
  const StockProductData* product = line.product ? &*line.product : nullptr;
  // The line's own strength goes first, then the product's; with neither, the cell is empty.
  const QString strength = line.hasStrength() ? line.strengthText() : product ? product->strengthsText() : QString();
  // An unset flag counts as not taxable, and such a line exports a rate of 0 even if it still
  // holds one.
  const bool taxable = line.isTaxable.value_or(false);
  const std::optional<QDateTime> expiry = line.expiryDateTime();
  return {line.productName().trimmed(),
          line.productBrand(),
          strength,
          product ? product->packSize.value_or(QString()) : QString(),
          plainCount(line.quantity),
          plainCount(line.alertQuantity),
          plainCount(line.desiredQuantity),
          plainMoney(line.costPrice),
          plainMoney(line.sellingPrice),
          taxable && line.taxRate ? plainTaxRate(*line.taxRate) : QStringLiteral("0"),
          line.isOnPromotion() ? plainMoney(line.promotionAmt) : QString(),
          isoDay(expiry ? std::optional<QDate>(expiry->date()) : std::nullopt),
          plainCount(line.notificationPeriod),
          plainCount(line.id)};
}

ExportJob stockExportJob(StockList lines) {
  // Taken before the list is moved into the closure below.
  const qint64 count = lines.size();
  return ExportJob{
      .what = QStringLiteral("stock lines"),
      .header = stockExportHeader(),
      .expectedRows = count,
      .rows = [lines = std::move(lines)](const ExportRowSink& write) {
        for (const StockData& line : lines) write(stockExportRow(line));
      },
  };
}
