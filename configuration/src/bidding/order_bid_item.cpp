/*
 * Converts one item of a bid order between JSON and OrderBidItem, keeping its bids as raw JSON for
 * a later conversion.
 */
#include "configuration/src/bidding/order_bid_item.h"

namespace {
std::vector<Json> readAnyList(const Json& json, std::string_view key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return {};
  if (!found->is_array()) throw JsonTypeError(key, "array", &*found);
  // Copies the elements, so the list does not depend on the lifetime of the parsed answer.
  return std::vector<Json>(found->begin(), found->end());
}
}  // namespace

OrderBidItem OrderBidItem::fromJson(const Json& json) {
  expectObject(json);
  OrderBidItem item;
  item.createdBy = readText(json, "createdBy");
  item.createdDate = readAny(json, "createdDate");
  item.lastModifiedBy = readAny(json, "lastModifiedBy");
  item.lastModifiedDate = readAny(json, "lastModifiedDate");
  item.id = readInt(json, "id");
  if (const auto product = readObject(json, "product")) item.product = OrderItemProduct::fromJson(*product);
  item.quantity = readInt(json, "quantity");
  // The bids are not converted here, so a malformed one does not fail the item; it surfaces when
  // MyPlacedBidDetailsData::fromJson reads it.
  item.bids = readAnyList(json, "bids");
  return item;
}

Json OrderBidItem::toJson() const {
  return Json{{"createdBy", createdBy},
              {"createdDate", createdDate},
              {"lastModifiedBy", lastModifiedBy},
              {"lastModifiedDate", lastModifiedDate},
              {"id", id},
              {"quantity", quantity},
              {"bids", Json(bids)}};
}
