/*
 * Converts a pharmacy's bid order between JSON and BidOrderDetailsData. Both list readers, one
 * over a parsed array and one over the answer's bytes, hand each element to fromJson, so a change
 * to the field mapping reaches both. The nested business and items are converted by their own
 * types in both directions.
 */
#include "configuration/src/bidding/bid_order_details_data.h"

BidOrderDetailsData BidOrderDetailsData::fromJson(const Json& json) {
  expectObject(json);
  BidOrderDetailsData order;
  order.createdBy = readText(json, "createdBy");
  order.createdDate = readAny(json, "createdDate");
  order.lastModifiedBy = readAny(json, "lastModifiedBy");
  order.lastModifiedDate = readAny(json, "lastModifiedDate");
  order.id = readInt(json, "id");
  if (const auto business = readObject(json, "business")) order.business = Business::fromJson(*business);
  order.status = readText(json, "status");
  order.bidItems = readRecordList<OrderBidItem>(json, "bid_items");
  return order;
}

QList<BidOrderDetailsData> BidOrderDetailsData::fromSidApi(const Json& array) {
  QList<BidOrderDetailsData> orders;
  // expectArray runs inside this argument, so dropping the reserve would also drop the array
  // check.
  orders.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) orders.push_back(fromJson(element));
  return orders;
}

QList<BidOrderDetailsData> BidOrderDetailsData::listFromAnswer(const QByteArray& answer) {
  return mapJsonArrayText(answer, [](const Json& element) { return fromJson(element); });
}

// OrderBidItem::toJson leaves out the product, so an order written here and read back has items
// without products.
Json BidOrderDetailsData::toJson() const {
  Json items = Json::array();
  for (const OrderBidItem& item : bidItems) items.push_back(item.toJson());
  return Json{{"createdBy", createdBy},
              {"createdDate", createdDate},
              {"lastModifiedBy", lastModifiedBy},
              {"lastModifiedDate", lastModifiedDate},
              {"id", id},
              {"business", business ? business->toJson() : Json()},
              {"status", status},
              {"bid_items", std::move(items)}};
}
