/*
 * Fills the order records straight from the answer's text, in one pass. forEachField hands each
 * reader the keys as they come, and an if-chain stores the value in the matching field, descending
 * from order to order lines, stock lines, products, branches and businesses through readRecord and
 * readRecordList. listFromAnswer is the entry point and collects the finished orders. Field kinds
 * follow the fromJson conversions key by key, so a new field needs a branch here as well as a line
 * there. Dates go through the shared parseOrderDate, which keeps both routes on the same day.
 */
#include "configuration/src/orders/data_order_simd_read.h"

namespace simd_json {

namespace {

// Declared ahead because readOrderItemBranch passes its address to readRecord before the
// definition further down.
OrderedByData readOrderedBy(Value& json);  // the business behind a branch, defined with the orders

OrderItemBranchData readOrderItemBranch(Value& json) {
  OrderItemBranchData b;
  // The callback runs only for keys that are in the text, so a field whose key is missing keeps
  // its default. A key that matches no branch falls through with its value unread, which lets the
  // backend add fields without failing the record.
  forEachField(json, [&](std::string_view key, Value& value) {
    if (key == "createdBy") b.createdBy = readAny(value);
    else if (key == "createdDate") b.createdDate = readAny(value);
    else if (key == "lastModifiedBy") b.lastModifiedBy = readAny(value);
    else if (key == "lastModifiedDate") b.lastModifiedDate = readAny(value);
    else if (key == "id") b.id = readInt(value, key);
    else if (key == "name") b.name = readText(value, key);
    else if (key == "address") b.address = readText(value, key);
    else if (key == "business") b.business = readRecord(value, key, &readOrderedBy);
    else if (key == "main") b.main = readBool(value, key);
    else if (key == "latitude") b.latitude = readAny(value);
    else if (key == "longitude") b.longitude = readAny(value);
  });
  return b;
}

// Differs from the other readers in having a required field, which needs a check after the loop.
OrderItemProduct readOrderItemProduct(Value& json) {
  OrderItemProduct p;
  // Held apart from p.id, whose default of 0 could not be told from an id of 0 that was really
  // sent.
  std::optional<qint64> id;
  forEachField(json, [&](std::string_view key, Value& value) {
    if (key == "createdBy") p.createdBy = readAny(value);
    else if (key == "createdDate") p.createdDate = readAny(value);
    else if (key == "lastModifiedBy") p.lastModifiedBy = readAny(value);
    else if (key == "lastModifiedDate") p.lastModifiedDate = readAny(value);
    else if (key == "id") id = requireInt(value, key);
    else if (key == "name") p.name = readText(value, key);
    else if (key == "alternative_names") p.alternativeNames = readAny(value);
    else if (key == "packSize") p.packSize = readText(value, key);
    else if (key == "strength") p.strength = readTextList(value, key);
    else if (key == "brand") p.brand = readText(value, key);
  });
  // Only now, with all fields seen, can a missing id be noticed, since no callback runs for an
  // absent key. The key and the expected kind are passed along to describe the failure.
  p.id = present(id, "id", "integer");
  return p;
}

// The kinds are mixed on purpose to match OrderItemStockData::fromJson: createdDate is kept as
// received but lastModifiedDate must be an integer, and the promotion fields are left untyped.
OrderItemStockData readOrderItemStock(Value& json) {
  OrderItemStockData s;
  forEachField(json, [&](std::string_view key, Value& value) {
    if (key == "createdBy") s.createdBy = readAny(value);
    else if (key == "createdDate") s.createdDate = readAny(value);
    else if (key == "lastModifiedBy") s.lastModifiedBy = readAny(value);
    else if (key == "lastModifiedDate") s.lastModifiedDate = readInt(value, key);
    else if (key == "id") s.id = readInt(value, key);
    else if (key == "product") s.product = readRecord(value, key, &readOrderItemProduct);
    else if (key == "quantity") s.quantity = readInt(value, key);
    else if (key == "alert_quantity") s.alertQuantity = readInt(value, key);
    else if (key == "branch") s.branch = readRecord(value, key, &readOrderItemBranch);
    else if (key == "strength") s.strength = readAny(value);
    else if (key == "notification_period") s.notificationPeriod = readInt(value, key);
    else if (key == "selling_price") s.sellingPrice = readNumber(value, key);
    else if (key == "cost_price") s.costPrice = readNumber(value, key);
    else if (key == "promotion") s.promotion = readAny(value);
    else if (key == "promotion_amt") s.promotionAmt = readAny(value);
    else if (key == "promotion_percentage") s.promotionPercentage = readAny(value);
    else if (key == "desired_quantity") s.desiredQuantity = readInt(value, key);
    else if (key == "expiry_date") s.expiryDate = readInt(value, key);
  });
  return s;
}

// Unlike the stock lines below it, an order line types all four audit fields: the two "By" keys as
// text, the two dates as integers.
OrderDetailData readOrderDetail(Value& json) {
  OrderDetailData d;
  forEachField(json, [&](std::string_view key, Value& value) {
    if (key == "createdBy") d.createdBy = readText(value, key);
    else if (key == "createdDate") d.createdDate = readInt(value, key);
    else if (key == "lastModifiedBy") d.lastModifiedBy = readText(value, key);
    else if (key == "lastModifiedDate") d.lastModifiedDate = readInt(value, key);
    else if (key == "id") d.id = readInt(value, key);
    else if (key == "quantity") d.quantity = readInt(value, key);
    else if (key == "item_price") d.itemPrice = readNumber(value, key);
    else if (key == "total_price") d.totalPrice = readNumber(value, key);
    else if (key == "status") d.status = readText(value, key);
    else if (key == "stocks") d.stocks = readRecordList(value, key, &readOrderItemStock);
    else if (key == "stock_transfer") d.stockTransfer = readAny(value);
  });
  return d;
}

// Serves three places: the business behind a branch, and the "ordered_by" and "ordered_to" parties
// of an order. Latitude and longitude are numbers here, whereas readOrderItemBranch keeps them as
// received.
OrderedByData readOrderedBy(Value& json) {
  OrderedByData o;
  forEachField(json, [&](std::string_view key, Value& value) {
    if (key == "createdBy") o.createdBy = readAny(value);
    else if (key == "createdDate") o.createdDate = readAny(value);
    else if (key == "lastModifiedBy") o.lastModifiedBy = readAny(value);
    else if (key == "lastModifiedDate") o.lastModifiedDate = readAny(value);
    else if (key == "id") o.id = readInt(value, key);
    else if (key == "name") o.name = readText(value, key);
    else if (key == "address") o.address = readText(value, key);
    else if (key == "country") o.country = readText(value, key);
    else if (key == "pharmacode") o.pharmacode = readAny(value);
    else if (key == "status") o.status = readText(value, key);
    else if (key == "type") o.type = readText(value, key);
    else if (key == "latitude") o.latitude = readNumber(value, key);
    else if (key == "longitude") o.longitude = readNumber(value, key);
    else if (key == "test") o.test = readAny(value);
    else if (key == "currency") o.currency = readText(value, key);
    else if (key == "business_website") o.businessWebsite = readAny(value);
    else if (key == "business_logo") o.businessLogo = readAny(value);
    else if (key == "business_cover_photo") o.businessCoverPhoto = readAny(value);
    else if (key == "socials") o.socials = readAny(value);
  });
  return o;
}

}  // namespace

// The one reader outside the unnamed namespace, so other sources that convert long answers can
// apply it to their own elements. It expects the value of a single order; walking the surrounding
// array is the caller's part.
DataOrderItem readDataOrderItem(Value& json) {
  DataOrderItem o;
  forEachField(json, [&](std::string_view key, Value& value) {
    if (key == "createdBy") o.createdBy = readAny(value);
    else if (key == "createdDate") o.createdDate = readInt(value, key);
    else if (key == "lastModifiedBy") o.lastModifiedBy = readAny(value);
    else if (key == "lastModifiedDate") o.lastModifiedDate = readAny(value);
    else if (key == "id") o.id = readInt(value, key);
    else if (key == "order_date") {
      // The key goes along with the value so that an error can name the field; a value of the
      // wrong kind fails the order, as it does in DataOrderItem::fromJson.
      const std::optional<QString> date = readText(value, key);
      // Text that is no date gives an empty orderDate, not an error. Null is assigned as well
      // instead of skipped, so should the key occur twice, the later one decides.
      o.orderDate = date ? parseOrderDate(*date) : std::nullopt;
    } else if (key == "order_status") o.orderStatus = readText(value, key);
    else if (key == "order_type") o.orderType = readText(value, key);
    else if (key == "payment_amount") o.paymentAmount = readNumber(value, key);
    else if (key == "payment_status") o.paymentStatus = readAny(value);
    else if (key == "payment_type") o.paymentType = readText(value, key);
    else if (key == "payment_date") o.paymentDate = readAny(value);
    else if (key == "payment_ref") o.paymentRef = readText(value, key);
    else if (key == "delivery_date") o.deliveryDate = readText(value, key);
    else if (key == "delivery_status") o.deliveryStatus = readAny(value);
    else if (key == "delivery_type") o.deliveryType = readAny(value);
    else if (key == "delivery_address") o.deliveryAddress = readAny(value);
    else if (key == "orderDetails") o.orderDetails = readRecordList(value, key, &readOrderDetail);
    else if (key == "branch") o.branch = readRecord(value, key, &readOrderItemBranch);
    else if (key == "ordered_by") o.orderedBy = readRecord(value, key, &readOrderedBy);
    else if (key == "ordered_to") o.orderedTo = readRecord(value, key, &readOrderedBy);
  });
  return o;
}

}  // namespace simd_json

// Orders keep the sequence of the answer. An order that fails to convert ends the whole read with
// an exception, and the local vector goes with it, so callers never see a shortened list.
std::vector<DataOrderItem> DataOrderItem::listFromAnswer(const QByteArray& answer) {
  std::vector<DataOrderItem> orders;
  // The first callback only reserves room, which spares moving large records as the vector grows;
  // the second converts and appends. The list's length comes from the appends alone, so the count
  // has no effect on the result.
  simd_json::readArrayElements(
      answer, [&](std::size_t count) { orders.reserve(count); },
      [&](simd_json::Value& element) { orders.push_back(simd_json::readDataOrderItem(element)); });
  return orders;
}
