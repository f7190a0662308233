/*
 * Builds order records from a parsed JSON tree. DataOrderItem::fromJson fills its own fields by
 * key, then descends through order lines, stock lines, products and branches down to the
 * businesses, with readRecord and readRecordList calling the next level's fromJson. The calls
 * share no state: a record is filled as a local value and returned, so an exception from a nested
 * value leaves no half-built order behind. The simdjson readers fill the same structs by the same
 * keys and also call parseOrderDate, so a change of key or kind here has to be made there too.
 */
#include "configuration/src/orders/data_order_model.h"

#include "configuration/src/json_write.h"

namespace {

// A nested record, converted in place (no copy of its JSON: a year of sales holds many of them).
template <class Record>
std::optional<Record> readRecord(const Json& json, std::string_view key) {
  const auto found = json.find(key);
  // A missing key and an explicit null both mean "no record", and neither is an error.
  if (found == json.end() || found->is_null()) return std::nullopt;
  // Any other kind, such as a bare number where a record belongs, throws instead of passing for a
  // missing record; the error gets the key and a pointer to the value found.
  if (!found->is_object()) throw JsonTypeError(key, "object", &*found);
  return Record::fromJson(*found);
}

}  // namespace

// The length after trimming picks the form: ten characters are a date alone, anything else goes to
// the date-time parser. Each successful path returns a value held in UTC, and blank or unparsable
// text gives nullopt, so callers never receive an invalid QDateTime from here.
std::optional<QDateTime> parseOrderDate(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (trimmed.size() == 10) {  // a date alone
    const QDate day = QDate::fromString(trimmed, Qt::ISODate);
    if (!day.isValid()) return std::nullopt;
    // Midnight is labelled UTC, so date() gives back the day just parsed whatever zone the machine
    // is in.
    return QDateTime(day, QTime(0, 0), Qt::UTC);
  }
  const QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  if (!parsed.isValid()) return std::nullopt;
  // Qt marks text without a zone as local time. Its date and clock time are relabelled as UTC, not
  // converted: "2024-05-01T23:30:00" stays 23:30 on May 1, whereas toUTC() on a machine at UTC-5
  // would move it to May 2.
  if (parsed.timeSpec() == Qt::LocalTime) return QDateTime(parsed.date(), parsed.time(), Qt::UTC);
  // The text named a zone or offset, so the instant is converted and the day may change:
  // "2024-05-01T01:00:00+02:00" becomes 23:00 on April 30.
  return parsed.toUTC();
}

// Strings need their own branch because dump() would return them as JSON text, with quotes and
// escapes; the reference avoids a copy before the conversion to QString.
QString anyText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
  return QString::fromStdString(value.dump());
}

// Latitude and longitude are typed numbers here, while a branch keeps its own as received, so the
// two records cannot share one conversion for them.
OrderedByData OrderedByData::fromJson(const Json& json) {
  expectObject(json);
  OrderedByData o;
  o.createdBy = readAny(json, "createdBy");
  o.createdDate = readAny(json, "createdDate");
  o.lastModifiedBy = readAny(json, "lastModifiedBy");
  o.lastModifiedDate = readAny(json, "lastModifiedDate");
  o.id = readInt(json, "id");
  o.name = readText(json, "name");
  o.address = readText(json, "address");
  o.country = readText(json, "country");
  o.pharmacode = readAny(json, "pharmacode");
  o.status = readText(json, "status");
  o.type = readText(json, "type");
  o.latitude = readNumber(json, "latitude");
  o.longitude = readNumber(json, "longitude");
  o.test = readAny(json, "test");
  o.currency = readText(json, "currency");
  o.businessWebsite = readAny(json, "business_website");
  o.businessLogo = readAny(json, "business_logo");
  o.businessCoverPhoto = readAny(json, "business_cover_photo");
  o.socials = readAny(json, "socials");
  return o;
}

// Writes the keys fromJson reads, including the snake_case ones such as "business_website" for
// businessWebsite; a key renamed in one place must be renamed in the other.
Json OrderedByData::toJson() const {
  return Json{{"createdBy", createdBy},
              {"createdDate", createdDate},
              {"lastModifiedBy", lastModifiedBy},
              {"lastModifiedDate", lastModifiedDate},
              {"id", id},
              {"name", name},
              {"address", address},
              {"country", country},
              {"pharmacode", pharmacode},
              {"status", status},
              {"type", type},
              {"latitude", latitude},
              {"longitude", longitude},
              {"test", test},
              {"currency", currency},
              {"business_website", businessWebsite},
              {"business_logo", businessLogo},
              {"business_cover_photo", businessCoverPhoto},
              {"socials", socials}};
}

OrderItemBranchData OrderItemBranchData::fromJson(const Json& json) {
  expectObject(json);
  OrderItemBranchData b;
  b.createdBy = readAny(json, "createdBy");
  b.createdDate = readAny(json, "createdDate");
  b.lastModifiedBy = readAny(json, "lastModifiedBy");
  b.lastModifiedDate = readAny(json, "lastModifiedDate");
  b.id = readInt(json, "id");
  b.name = readText(json, "name");
  b.address = readText(json, "address");
  // Stays empty when the branch names no business; a malformed business throws and takes the
  // branch with it.
  b.business = readRecord<OrderedByData>(json, "business");
  b.main = readBool(json, "main");
  b.latitude = readAny(json, "latitude");
  b.longitude = readAny(json, "longitude");
  return b;
}

OrderItemProduct OrderItemProduct::fromJson(const Json& json) {
  expectObject(json);
  OrderItemProduct p;
  p.createdBy = readAny(json, "createdBy");
  p.createdDate = readAny(json, "createdDate");
  p.lastModifiedBy = readAny(json, "lastModifiedBy");
  p.lastModifiedDate = readAny(json, "lastModifiedDate");
  // The only required key among these records. A product without it throws, and readRecord lets
  // the exception pass on to the stock line, so a broken product is not mistaken for a missing
  // one.
  p.id = requireInt(json, "id");
  p.name = readText(json, "name");
  p.alternativeNames = readAny(json, "alternative_names");
  p.packSize = readText(json, "packSize");
  p.strength = readTextList(json, "strength");
  p.brand = readText(json, "brand");
  return p;
}

OrderItemStockData OrderItemStockData::fromJson(const Json& json) {
  expectObject(json);
  OrderItemStockData s;
  s.createdBy = readAny(json, "createdBy");
  s.createdDate = readAny(json, "createdDate");
  s.lastModifiedBy = readAny(json, "lastModifiedBy");
  // An integer here, though the product and the branch inside this record keep the same key as
  // received.
  s.lastModifiedDate = readInt(json, "lastModifiedDate");
  s.id = readInt(json, "id");
  s.product = readRecord<OrderItemProduct>(json, "product");
  s.quantity = readInt(json, "quantity");
  s.alertQuantity = readInt(json, "alert_quantity");
  s.branch = readRecord<OrderItemBranchData>(json, "branch");
  // The stock line's own strength is kept as received; the product's strength, under the same key,
  // is a list of texts.
  s.strength = readAny(json, "strength");
  s.notificationPeriod = readInt(json, "notification_period");
  s.sellingPrice = readNumber(json, "selling_price");
  s.costPrice = readNumber(json, "cost_price");
  s.promotion = readAny(json, "promotion");
  s.promotionAmt = readAny(json, "promotion_amt");
  s.promotionPercentage = readAny(json, "promotion_percentage");
  s.desiredQuantity = readInt(json, "desired_quantity");
  s.expiryDate = readInt(json, "expiry_date");
  return s;
}

OrderDetailData OrderDetailData::fromJson(const Json& json) {
  expectObject(json);
  OrderDetailData d;
  // An order line has createdBy and lastModifiedBy as text, so another kind fails the line; the
  // order around it accepts them in any form.
  d.createdBy = readText(json, "createdBy");
  d.createdDate = readInt(json, "createdDate");
  d.lastModifiedBy = readText(json, "lastModifiedBy");
  d.lastModifiedDate = readInt(json, "lastModifiedDate");
  d.id = readInt(json, "id");
  d.quantity = readInt(json, "quantity");
  d.itemPrice = readNumber(json, "item_price");
  d.totalPrice = readNumber(json, "total_price");
  d.status = readText(json, "status");
  d.stocks = readRecordList<OrderItemStockData>(json, "stocks");
  d.stockTransfer = readAny(json, "stock_transfer");
  return d;
}

// Points into this record's own stocks instead of copying, so the result is valid only while the
// record lives and its stocks are unchanged. Later stock lines are not searched: if the first has
// no product the answer is null, even when the second has one.
const OrderItemProduct* OrderDetailData::product() const {
  if (stocks.empty() || !stocks.front().product) return nullptr;
  return &*stocks.front().product;
}

DataOrderItem DataOrderItem::fromJson(const Json& json) {
  expectObject(json);
  DataOrderItem o;
  o.createdBy = readAny(json, "createdBy");
  o.createdDate = readInt(json, "createdDate");
  o.lastModifiedBy = readAny(json, "lastModifiedBy");
  o.lastModifiedDate = readAny(json, "lastModifiedDate");
  o.id = readInt(json, "id");
  // Two different outcomes: text that is no date merely leaves orderDate empty and the order
  // stays, while a value that is not text fails in readText.
  if (const auto date = readText(json, "order_date")) o.orderDate = parseOrderDate(*date);
  o.orderStatus = readText(json, "order_status");
  o.orderType = readText(json, "order_type");
  o.paymentAmount = readNumber(json, "payment_amount");
  o.paymentStatus = readAny(json, "payment_status");
  o.paymentType = readText(json, "payment_type");
  o.paymentDate = readAny(json, "payment_date");
  o.paymentRef = readText(json, "payment_ref");
  o.deliveryDate = readText(json, "delivery_date");
  o.deliveryStatus = readAny(json, "delivery_status");
  o.deliveryType = readAny(json, "delivery_type");
  o.deliveryAddress = readAny(json, "delivery_address");
  o.orderDetails = readRecordList<OrderDetailData>(json, "orderDetails");
  o.branch = readRecord<OrderItemBranchData>(json, "branch");
  o.orderedBy = readRecord<OrderedByData>(json, "ordered_by");
  o.orderedTo = readRecord<OrderedByData>(json, "ordered_to");
  return o;
}

std::vector<DataOrderItem> DataOrderItem::fromSidApi(const Json& array) {
  return mapJsonArray(array, [](const Json& element) { return DataOrderItem::fromJson(element); });
}
