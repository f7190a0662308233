/*
 * Prepares a sale's identity for sending and tallies the sales still queued. The tallies read the
 * in-memory list and change nothing in it.
 */
#include "app/modules/sales_outbox/model/outbox_sale.h"

QString soldAtText(const QDateTime& instant) {
  return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

Json withSaleIdentity(Json body, const QString& clientSaleId, const QDateTime& soldAt) {
  body["client_sale_id"] = clientSaleId.toStdString();
  body["sold_at"] = soldAtText(soldAt).toStdString();
  return body;
}

QHash<qint64, qint64> unitsWaiting(const OutboxSales& sales) {
  QHash<qint64, qint64> units;
  for (const OutboxSale& sale : sales) {
    if (!sale.isQueued() || !sale.soldOffline) continue;
    // Parsed with exceptions off: a damaged body becomes a discarded value, fails is_object() and
    // is skipped.
    const Json body = Json::parse(sale.body.begin(), sale.body.end(), nullptr, false);
    if (!body.is_object() || !body.contains("order_details") || !body["order_details"].is_array()) continue;
    for (const Json& line : body["order_details"]) {
      const auto stock = line.find("stock_id");
      const auto quantity = line.find("quantity");
      if (stock == line.end() || quantity == line.end() || !stock->is_number_integer() || !quantity->is_number_integer())
        continue;
      // A missing key starts at 0, so repeated stock adds up: lines of 2 and 3 units for stock 7,
      // in one sale or two, give 5.
      units[stock->get<qint64>()] += quantity->get<qint64>();
    }
  }
  return units;
}

int waitingCount(const OutboxSales& sales) {
  return int(std::count_if(sales.begin(), sales.end(), [](const OutboxSale& sale) { return sale.isQueued(); }));
}
