/*
 * Formats values as spreadsheet cells, taking money through whole cents so that its sign and
 * decimals are built from integers.
 */
#include "app/modules/exports/model/export_cells.h"

#include "app/modules/stock_management/model/cents.h"

#include <cstdlib>

QString plainMoneyCents(qint64 amountCents) {
  // The sign is written separately because integer division loses it below one unit: -5 gives
  // whole 0 and fraction 5, padded to "-0.05".
  const qint64 whole = std::llabs(amountCents) / 100;
  const qint64 fraction = std::llabs(amountCents) % 100;
  return QStringLiteral("%1%2.%3")
      .arg(amountCents < 0 ? QStringLiteral("-") : QString())
      .arg(whole)
      .arg(fraction, 2, 10, QLatin1Char('0'));
}

QString plainMoney(double amount) { return plainMoneyCents(cents(amount)); }

QString plainMoney(const std::optional<double>& amount) { return amount ? plainMoney(*amount) : QString(); }

QString plainCount(const std::optional<qint64>& count) { return count ? QString::number(*count) : QString(); }

QString isoDay(const std::optional<QDate>& day) {
  return day && day->isValid() ? day->toString(Qt::ISODate) : QString();
}
