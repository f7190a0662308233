#include "server/http/order_json.h"

#include "server/common/local_time.h"
#include "server/http/account_json.h"
#include "server/http/answer_json.h"
#include "server/http/pos_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

const BusinessRow* businessIn(const TradeOrderPage& page, Id id) {
  const auto found = page.businesses.find(id);
  return found == page.businesses.end() ? nullptr : &found->second;
}

Json partyOrNull(const BusinessRow* business) { return business ? partyJson(*business) : Json(nullptr); }

// A supplier's figures that are its own business, not its customers'.
void hideSupplierFigures(Json& order) {
  for (auto& line : order["orderDetails"])
    for (auto& stock : line["stocks"])
      for (const char* key : {"quantity", "alert_quantity", "cost_price", "desired_quantity"}) stock[key] = nullptr;
}
}  // namespace

Json partyJson(const BusinessRow& business) {
  Json json = businessJson(business);
  json.erase("time_zone");
  return json;
}

Json orderJson(const TradeOrderRow& order, const TradeOrderPage& page, OrderSide viewer) {
  const BusinessRow* customer = businessIn(page, order.orderedBy);
  Json branch = nullptr;
  if (const auto found = page.branches.find(order.branchId); found != page.branches.end()) {
    branch = branchJson(found->second, nullptr);
    branch["business"] = partyOrNull(customer);
  }
  const int offset = customer ? customer->utcOffsetMinutes : defaultTimeZone().utcOffsetMinutes;

  // The shape is the counter sale's, less its discount, with the trade's own fields filled in.
  Json json = saleJson(order.record, branch, offset);
  json.erase("discount");
  json["delivery_date"] = orNull(order.deliveryDate);
  json["delivery_status"] = orNull(order.deliveryStatus);
  json["delivery_type"] = orNull(order.deliveryType);
  json["delivery_address"] = orNull(order.deliveryAddress);
  json["ordered_by"] = partyOrNull(customer);
  json["ordered_to"] = partyOrNull(businessIn(page, order.orderedTo));
  if (viewer == OrderSide::Customer) hideSupplierFigures(json);
  return json;
}

}  // namespace selvarinex::server
