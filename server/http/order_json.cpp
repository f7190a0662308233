/*
 * Turns stored trade orders into the JSON answers of the order routes, either as one record or as
 * a list written straight into text. Both paths start from the counter sale's record and add the
 * trade's parties, branch and delivery fields. The single path builds a Json tree and edits it,
 * while the list path streams each order and reuses the party and branch text held by PageParts.
 * The two build their output separately, so a change to the record's shape has to be made on both.
 */
#include "server/http/order_json.h"

#include <map>
#include <utility>

#include "server/common/local_time.h"
#include "server/http/account_json.h"
#include "server/http/answer_json.h"
#include "server/http/pos_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// The pointer goes into the page's own map, so it is good for as long as the page is. A business
// the page does not hold gives null, which partyOrNull writes as JSON null.
const BusinessRow* businessIn(const TradeOrderPage& page, Id id) {
  const auto found = page.businesses.find(id);
  return found == page.businesses.end() ? nullptr : &found->second;
}

Json partyOrNull(const BusinessRow* business) { return business ? partyJson(*business) : Json(nullptr); }

// A supplier's figures that are its own business, not its customers'.
void hideSupplierFigures(Json& order) {
  // The keys stay and their values become null, so both sides of an order read the same shape.
  for (auto& line : order["orderDetails"])
    for (auto& stock : line["stocks"])
      for (const char* key : {"quantity", "alert_quantity", "cost_price", "desired_quantity"}) stock[key] = nullptr;
}

// Parties and ordering branches written once for a whole page: a page names few of them.
class PageParts {
 public:
  explicit PageParts(const TradeOrderPage& page) : page_(page) {}

  // A std::map keeps references to its elements valid as it grows, so orderListAnswer can hold the
  // texts of two parties at once.
  const std::string& party(Id businessId) {
    auto found = parties_.find(businessId);
    if (found == parties_.end())
      found = parties_.emplace(businessId, dumpedJson(partyOrNull(businessIn(page_, businessId)))).first;
    return found->second;
  }

  const std::string& branch(const TradeOrderRow& order) {
    // The key needs both ids because branchOf embeds the ordering business in the branch, so the
    // text depends on the pair.
    const std::pair<Id, Id> key(order.branchId, order.orderedBy);
    auto found = branches_.find(key);
    if (found == branches_.end()) found = branches_.emplace(key, dumpedJson(branchOf(order))).first;
    return found->second;
  }

  Json branchOf(const TradeOrderRow& order) const {
    const auto found = page_.branches.find(order.branchId);
    if (found == page_.branches.end()) return nullptr;
    Json branch = branchJson(found->second, nullptr);
    branch["business"] = partyOrNull(businessIn(page_, order.orderedBy));
    return branch;
  }

 private:
  const TradeOrderPage& page_;
  std::map<Id, std::string> parties_;
  std::map<std::pair<Id, Id>, std::string> branches_;
};

// An ordering business missing from the page falls back to the default time zone's offset.
int orderZoneOffset(const BusinessRow* customer) {
  return customer ? customer->utcOffsetMinutes : defaultTimeZone().utcOffsetMinutes;
}
}  // namespace

Json partyJson(const BusinessRow& business) {
  Json json = businessJson(business);
  json.erase("time_zone");
  return json;
}

Json orderJson(const TradeOrderRow& order, const TradeOrderPage& page, OrderSide viewer) {
  const BusinessRow* customer = businessIn(page, order.orderedBy);
  // The shape is the counter sale's, less its discount, with the trade's own fields filled in.
  Json json = saleJson(order.record, PageParts(page).branchOf(order), orderZoneOffset(customer));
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

namespace selvarinex::server {

std::string orderListAnswer(const TradeOrderPage& page, OrderSide viewer) {
  PageParts parts(page);
  std::size_t lines = 0;
  for (const auto& order : page.orders) lines += order.record.lines.size();
  std::string body;
  // An estimate that saves regrowing the string: 20 orders with 60 lines between them reserve
  // 60,000 + 72,000 + 2 bytes.
  body.reserve(page.orders.size() * 3000 + lines * 1200 + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& order : page.orders) {
    const TradeParts trade{order, parts.party(order.orderedBy), parts.party(order.orderedTo),
                           viewer == OrderSide::Customer};
    writeSale(out, order.record, parts.branch(order), orderZoneOffset(businessIn(page, order.orderedBy)), &trade);
  }
  out.endArray();
  return body;
}

}  // namespace selvarinex::server
