#include "server/http/pos_json.h"

#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/answer_json.h"
#include "server/http/stock_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// Order lines name who wrote them as text; the seller's name is what the history shows.
Json lineJson(const SaleLineRow& line, const SaleRow& sale) {
  Json json = Json::object();
  json["createdBy"] = orNull(sale.sellerName);
  json["createdDate"] = line.audit.createdAt;
  json["lastModifiedBy"] = orNull(sale.modifierName);
  json["lastModifiedDate"] = line.audit.modifiedAt;
  json["id"] = line.id;
  json["quantity"] = line.quantity;
  json["item_price"] = centsToJson(line.itemPriceCents);
  json["total_price"] = centsToJson(line.totalPriceCents);
  json["status"] = orNull(line.status);
  // The sale names its branch once; its stock lines need not repeat it.
  json["stocks"] = Json::array({stockJson(line.stock, nullptr)});
  json["stock_transfer"] = nullptr;
  return json;
}
}  // namespace

Json saleJson(const SaleRow& sale, const Json& branch, int utcOffsetMinutes) {
  Json json = Json::object();
  json["createdBy"] = orNull(sale.sellerName);
  json["createdDate"] = sale.audit.createdAt;
  json["lastModifiedBy"] = orNull(sale.modifierName);
  json["lastModifiedDate"] = sale.audit.modifiedAt;
  json["id"] = sale.id;
  json["order_date"] = localDateTime(sale.orderDateMs, utcOffsetMinutes);
  json["order_status"] = orNull(sale.orderStatus);
  json["order_type"] = sale.orderType;
  json["payment_amount"] = centsToJson(sale.paymentAmountCents);
  json["discount"] = centsToJson(sale.discountCents);
  json["payment_status"] = orNull(sale.paymentStatus);
  json["payment_type"] = orNull(sale.paymentMethod);
  json["payment_date"] = orNull(sale.paymentDateMs);
  json["payment_ref"] = orNull(sale.paymentRef);
  json["delivery_date"] = nullptr;
  json["delivery_status"] = nullptr;
  json["delivery_type"] = nullptr;
  json["delivery_address"] = nullptr;
  Json lines = Json::array();
  for (const auto& line : sale.lines) lines.push_back(lineJson(line, sale));
  json["orderDetails"] = std::move(lines);
  json["branch"] = branch;
  // A counter customer is nobody on record.
  json["ordered_by"] = nullptr;
  json["ordered_to"] = nullptr;
  return json;
}

}  // namespace selvarinex::server
