/*
 * Turns stock lines and a counter sale into the JSON that the backend is sent. The stock bodies
 * are plain mappings of a line's fields. The sale body first runs posSubtotal, which refuses a
 * line without a price or quantity, then holds the discount against that sum, and only then builds
 * its details.
 */
#include "app/modules/stock_management/model/stock_request_bodies.h"

#include "app/modules/stock_management/model/cents.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/json_write.h"

PosCheckoutRefused::PosCheckoutRefused(QString message) : CustomException(std::move(message), QString()) {}

namespace {
Json idObject(std::optional<qint64> id) { return Json{{"id", id}}; }

QString localDate(qint64 msSinceEpoch) {
  // The day depends on the computer's time zone: 22:30 UTC on 31 December becomes 1 January where
  // the clock is three hours ahead.
  return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).date().toString(QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

Json addStockBody(const StockList& lines, qint64 branchId) {
  Json body = Json::array();
  for (const StockData& line : lines) {
    if (!line.expiryDate) throw std::invalid_argument("A new stock line needs an expiry date");
    body.push_back(Json{{"product", idObject(line.id)},
                        {"quantity", line.quantity},
                        {"alert_quantity", line.alertQuantity},
                        {"branch", idObject(branchId)},
                        {"expiry_date", localDate(*line.expiryDate)},
                        {"notification_period", line.notificationPeriod},
                        {"selling_price", line.sellingPrice},
                        {"cost_price", line.costPrice},
                        {"isTaxable", line.isTaxable},
                        {"taxRate", line.taxRate},
                        {"strength", jsonTextForm(line.strength)}});
  }
  return body;
}

Json editStockBody(const StockData& line) {
  Json body = Json::object();
  if (line.quantity) body["quantity"] = *line.quantity;
  body["selling_price"] = line.sellingPrice;
  body["alert_quantity"] = line.alertQuantity;
  body["desired_quantity"] = line.desiredQuantity;
  body["cost_price"] = line.costPrice;
  body["expiry_date"] = line.expiryDate;
  body["notification_period"] = line.notificationPeriod;
  body["taxRate"] = line.taxRate;
  // An unset flag goes out as false here, whereas addStockBody passes the field on as it is.
  body["isTaxable"] = line.isTaxable.value_or(false);
  body["strength"] = jsonTextForm(line.strength);
  return body;
}

Json addDiscountBody(const StockData& line) { return Json{{"promotion_amt", line.promotionAmt}, {"promotion", true}}; }

Json removeDiscountBody() { return Json{{"promotion_amt", 0}, {"promotion", false}}; }

double posSubtotal(const StockList& cart) {
  double subtotal = 0.0;
  for (const StockData& line : cart) {
    if (!line.sellingPrice || !line.quantity)
      throw PosCheckoutRefused(QStringLiteral("Every item needs a price and a quantity"));
    subtotal += *line.sellingPrice * double(*line.quantity);
  }
  return subtotal;
}

Json posSaleBody(const PosSale& sale) {
  // Must come before the loop below, which reads each price and quantity without testing them.
  const double subtotal = posSubtotal(sale.cart);
  // Compared in cents because sums of doubles drift: 0.7 + 0.1 gives 0.7999999999999999, and a
  // discount of 0.8 would be refused although both are 80 cents.
  if (cents(sale.discount) > cents(subtotal)) throw PosCheckoutRefused(kDiscountAboveTotal);
  Json details = Json::array();
  for (const StockData& line : sale.cart) {
    // The two ids differ: product_id is the catalogue product's, null when the line has no
    // product, and stock_id is the stock line's own.
    details.push_back(Json{{"product_id", line.product ? Json(line.product->id) : Json(nullptr)},
                           {"quantity", *line.quantity},
                           {"item_price", *line.sellingPrice},
                           {"total_price", *line.sellingPrice * double(*line.quantity)},
                           {"stock_id", line.id}});
  }
  return Json{{"order_type", "POS"},
              {"payment_ref", sale.paymentRef},
              {"payment_status", "PAID"},
              {"placed_by", sale.placedBy},
              {"discount", sale.discount},
              {"payment_method", sale.paymentMethod},
              {"payment_amount", subtotal - sale.discount},
              {"order_details", std::move(details)}};
}
