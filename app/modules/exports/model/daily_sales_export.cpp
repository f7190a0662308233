/*
 * Turns a series keyed by day numbers into full dates of one month, dropping keys that give no
 * valid date.
 */
#include "app/modules/exports/model/daily_sales_export.h"

#include "app/modules/exports/model/export_cells.h"

QStringList dailySalesExportHeader() { return {QStringLiteral("Date"), QStringLiteral("Total")}; }

ExportJob dailySalesExportJob(DailySales sales, QDate month) {
  const qint64 count = qint64(sales.size());
  return ExportJob{
      .what = QStringLiteral("days"),
      .header = dailySalesExportHeader(),
      .expectedRows = count,
      .rows = [sales = std::move(sales), month](const ExportRowSink& write) {
        for (const auto& [key, amount] : sales) {
          bool isNumber = false;
          const int day = key.trimmed().toInt(&isNumber);
          // A key that is not a number becomes day 0, which no month has. In April "5" gives the
          // 5th, while "31" is invalid and skipped, so fewer rows than expected may be written.
          const QDate date(month.year(), month.month(), isNumber ? day : 0);
          if (date.isValid()) write({date.toString(Qt::ISODate), plainMoney(amount)});
        }
      },
  };
}
