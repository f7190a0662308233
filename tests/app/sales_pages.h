#pragma once
// Pages of the sales history as GET "/pos" answers them: oldest first, numbered up to a sale.

#include "configuration/src/json_read.h"

#include <QByteArray>
#include <QDate>

#include <functional>

namespace sales_pages {

// `count` sales numbered up to `newest`, each of one Panadol at 50.0; `dayOf` dates each by its number
// (10:00 that day).
inline QByteArray salesPage(qint64 newest, int count, const std::function<QDate(qint64)>& dayOf) {
  Json sales = Json::array();
  for (qint64 id = newest - count + 1; id <= newest; ++id)
    sales.push_back(Json{{"id", id},
                         {"order_date", dayOf(id).toString(Qt::ISODate).toStdString() + "T10:00:00"},
                         {"payment_amount", 50.0},
                         {"payment_type", "CASH"},
                         {"orderDetails", Json::array({Json{{"quantity", 1},
                                                            {"item_price", 50.0},
                                                            {"total_price", 50.0},
                                                            {"stocks", Json::array({Json{{"id", 5},
                                                                                         {"product", Json{{"id", 3}, {"name", "Panadol"}}}}})}}})}});
  return QByteArray::fromStdString(sales.dump());
}

// The same, every sale on `day`.
inline QByteArray salesPage(qint64 newest, int count, QDate day = QDate(2024, 5, 1)) {
  return salesPage(newest, count, [day](qint64) { return day; });
}

}  // namespace sales_pages
