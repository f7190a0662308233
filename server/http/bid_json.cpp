#include "server/http/bid_json.h"

#include "server/common/money.h"
#include "server/http/account_json.h"
#include "server/http/answer_json.h"
#include "server/http/order_json.h"
#include "server/http/stock_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

void putNamedAudit(Json& json, const NamedAudit& audit) {
  json["createdBy"] = orNull(audit.createdBy);
  json["createdDate"] = audit.createdAt;
  json["lastModifiedBy"] = orNull(audit.modifiedBy);
  json["lastModifiedDate"] = audit.modifiedAt;
}

Json businessOrNull(const std::map<Id, BusinessRow>& businesses, Id id, bool asParty) {
  const auto found = businesses.find(id);
  if (found == businesses.end()) return nullptr;
  return asParty ? partyJson(found->second) : businessJson(found->second);
}

Json bidJson(const BidRow& bid, const std::map<Id, BusinessRow>& businesses, bool amountShown) {
  Json json = Json::object();
  putNamedAudit(json, bid.audit);
  json["id"] = bid.id;
  json["amount"] = amountShown ? centsToJson(bid.amountCents) : Json(nullptr);
  json["accepted"] = bid.accepted;
  json["placed_by"] = businessOrNull(businesses, bid.distributorId, true);
  return json;
}

Json itemJson(const BidItemRow& item) {
  Json json = Json::object();
  putNamedAudit(json, item.audit);
  json["id"] = item.id;
  json["product"] = productJson(item.product);
  json["quantity"] = item.quantity;
  return json;
}
}  // namespace

Json bidOrderJson(const BidOrderRow& order, const BidOrderPage& page, std::optional<Id> sealedFrom) {
  Json json = Json::object();
  putNamedAudit(json, order.audit);
  json["id"] = order.id;
  json["business"] = businessOrNull(page.businesses, order.businessId, false);
  json["status"] = order.status;
  Json items = Json::array();
  for (const auto& item : order.items) {
    Json entry = itemJson(item);
    Json bids = Json::array();
    for (const auto& bid : item.bids)
      bids.push_back(bidJson(bid, page.businesses, !sealedFrom || bid.distributorId == *sealedFrom));
    entry["bids"] = std::move(bids);
    items.push_back(std::move(entry));
  }
  json["bid_items"] = std::move(items);
  return json;
}

Json placedBidJson(const PlacedBidRow& placed, const PlacedBidPage& page) {
  Json json = bidJson(placed.bid, page.businesses, true);
  // The item goes between "accepted" and "placed_by", where the record has it.
  Json bidder = std::move(json["placed_by"]);
  json.erase("placed_by");
  json["bidItem"] = itemJson(placed.item);
  json["placed_by"] = std::move(bidder);
  return json;
}

Json reorderJson(const ReorderRow& entry) {
  Json json = Json::object();
  json["product_id"] = entry.product.id;
  json["product_name"] = entry.product.name;
  json["product_alternative_names"] = productJson(entry.product)["alternative_names"];
  json["product_brand"] = orNull(entry.product.brand);
  json["quantity"] = entry.held;
  json["desired_quantity"] = orNull(entry.desiredQuantity);
  // What it takes to reach the desired quantity; none when no desired quantity is above what is held.
  json["chosen_quantity"] = entry.desiredQuantity && *entry.desiredQuantity > entry.held
                                ? Json(*entry.desiredQuantity - entry.held)
                                : Json(nullptr);
  return json;
}

}  // namespace selvarinex::server
