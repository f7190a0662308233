/*
 * Builds stock lines from JSON and answers the questions the screens ask of a line, such as its
 * sale price, whether it is low and whether it has expired. There are two ways in: fromJson and
 * formSidApi work on a parsed tree, while listFromAnswer converts the answer's text as it is read.
 * Both must know the same keys and apply the same conversions, so a field added to one has to be
 * added to the other. The derived values are computed at each call from the optional fields, so a
 * changed copy needs no refresh.
 */
#include "configuration/src/data_models/stocks_data.h"

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/json/simd_read.h"

StockProductData StockProductData::fromJson(const Json& json) {
  expectObject(json);
  StockProductData p;
  // The product's id is the one required field here; the id of a stock line or a branch may be
  // missing.
  p.id = requireInt(json, "id");
  p.name = readText(json, "name");
  p.alternativeNames = readAny(json, "alternative_names");
  p.packSize = readText(json, "packSize");
  p.strength = readTextList(json, "strength");
  p.brand = readText(json, "brand");
  p.barcodes = readTextList(json, "barcodes");
  return p;
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
QString StockProductData::alternativeNamesText() const { return ::alternativeNamesText(alternativeNames); }

QString StockProductData::strengthsText() const { return ::strengthsText(strength); }

StockBranchData StockBranchData::fromJson(const Json& json) {
  expectObject(json);
  StockBranchData b;
  b.id = readInt(json, "id");
  // The results of these three reads are dropped on purpose: the calls are there to check the
  // values, and removing them would let a malformed branch through.
  readText(json, "name");
  readText(json, "address");
  readBool(json, "main");
  return b;
}

StockData StockData::fromJson(const Json& json) {
  expectObject(json);
  StockData s;
  s.createdBy = readAny(json, "createdBy");
  s.createdDate = readAny(json, "createdDate");
  s.lastModifiedBy = readAny(json, "lastModifiedBy");
  s.lastModifiedDate = readAny(json, "lastModifiedDate");
  s.id = readInt(json, "id");
  // A missing key and a null both leave the product empty; anything else must be an object,
  // because StockProductData::fromJson checks that first.
  if (const auto product = json.find("product"); product != json.end() && !product->is_null())
    s.product = StockProductData::fromJson(*product);
  s.quantity = readInt(json, "quantity");
  s.alertQuantity = readInt(json, "alert_quantity");
  if (const auto branch = json.find("branch"); branch != json.end() && !branch->is_null())
    s.branch = StockBranchData::fromJson(*branch);
  s.strength = readAny(json, "strength");
  s.notificationPeriod = readInt(json, "notification_period");
  s.sellingPrice = readNumber(json, "selling_price");
  s.costPrice = readNumber(json, "cost_price");
  s.promotion = readBool(json, "promotion");
  s.promotionAmt = readNumber(json, "promotion_amt");
  s.promotionPercentage = readAny(json, "promotion_percentage");
  s.desiredQuantity = readInt(json, "desired_quantity");
  s.expiryDate = readInt(json, "expiry_date");
  s.isTaxable = readBool(json, "isTaxable");
  s.taxRate = readNumber(json, "taxRate");
  return s;
}

QList<StockData> StockData::formSidApi(const Json& array) {
  QList<StockData> lines;
  // expectArray runs before the loop, so an answer that is no array is rejected before any element
  // is converted.
  lines.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) lines.push_back(fromJson(element));
  return lines;
}

namespace {

// The same conversions as the fromJson above, over the answer's text (long lists).
StockProductData stockProductFromSimd(simd_json::Value& json, simd_json::SharedTexts& shared) {
  StockProductData p;
  // Fields are handled as the walk meets them, so a missing id shows only once the walk is over.
  // It is held as an optional until then, because p.id starts at 0 and could not tell a missing id
  // from a real 0.
  std::optional<qint64> id;
  // The pack size, strengths and brand go through the SharedTexts of the whole answer; the name
  // and barcodes are read on their own.
  simd_json::forEachField(json, [&](std::string_view key, simd_json::Value& value) {
    if (key == "id") id = simd_json::requireInt(value, key);
    else if (key == "name") p.name = simd_json::readText(value, key);
    else if (key == "alternative_names") p.alternativeNames = simd_json::readAny(value);
    else if (key == "packSize") p.packSize = shared.readText(value, key);
    else if (key == "strength") p.strength = shared.readTextList(value, key);
    else if (key == "brand") p.brand = shared.readText(value, key);
    else if (key == "barcodes") p.barcodes = simd_json::readTextList(value, key);
  });
  p.id = simd_json::present(id, "id", "integer");
  return p;
}

StockBranchData stockBranchFromSimd(simd_json::Value& json) {
  StockBranchData b;
  // Keeps the same checks as StockBranchData::fromJson, so a branch is judged alike whichever way
  // the line arrives.
  simd_json::forEachField(json, [&](std::string_view key, simd_json::Value& value) {
    if (key == "id") b.id = simd_json::readInt(value, key);
    else if (key == "name" || key == "address") simd_json::readText(value, key);  // checked, not kept
    else if (key == "main") simd_json::readBool(value, key);
  });
  return b;
}

StockData stockLineFromSimd(simd_json::Value& json, simd_json::SharedTexts& shared) {
  StockData s;
  // Keys without a branch in this chain are ignored. A null product or branch becomes none before
  // its own converter is called, which matches the null tests in StockData::fromJson.
  simd_json::forEachField(json, [&](std::string_view key, simd_json::Value& value) {
    if (key == "createdBy") s.createdBy = simd_json::readAny(value);
    else if (key == "createdDate") s.createdDate = simd_json::readAny(value);
    else if (key == "lastModifiedBy") s.lastModifiedBy = simd_json::readAny(value);
    else if (key == "lastModifiedDate") s.lastModifiedDate = simd_json::readAny(value);
    else if (key == "id") s.id = simd_json::readInt(value, key);
    else if (key == "product") s.product = simd_json::isNull(value) ? std::nullopt : std::optional(stockProductFromSimd(value, shared));
    else if (key == "quantity") s.quantity = simd_json::readInt(value, key);
    else if (key == "alert_quantity") s.alertQuantity = simd_json::readInt(value, key);
    else if (key == "branch") s.branch = simd_json::isNull(value) ? std::nullopt : std::optional(stockBranchFromSimd(value));
    else if (key == "strength") s.strength = simd_json::readAny(value);
    else if (key == "notification_period") s.notificationPeriod = simd_json::readInt(value, key);
    else if (key == "selling_price") s.sellingPrice = simd_json::readNumber(value, key);
    else if (key == "cost_price") s.costPrice = simd_json::readNumber(value, key);
    else if (key == "promotion") s.promotion = simd_json::readBool(value, key);
    else if (key == "promotion_amt") s.promotionAmt = simd_json::readNumber(value, key);
    else if (key == "promotion_percentage") s.promotionPercentage = simd_json::readAny(value);
    else if (key == "desired_quantity") s.desiredQuantity = simd_json::readInt(value, key);
    else if (key == "expiry_date") s.expiryDate = simd_json::readInt(value, key);
    else if (key == "isTaxable") s.isTaxable = simd_json::readBool(value, key);
    else if (key == "taxRate") s.taxRate = simd_json::readNumber(value, key);
  });
  return s;
}

}  // namespace

QList<StockData> StockData::listFromAnswer(const QByteArray& answer) {
  // Made once, outside the lambda, so that the lines of one answer use the same SharedTexts; one
  // per line could share nothing between lines.
  simd_json::SharedTexts shared;
  return simd_json::listFromArrayAnswer<StockData>(
      answer, [&](simd_json::Value& line) { return stockLineFromSimd(line, shared); });
}

StockData StockData::copyWith(std::optional<qint64> newQuantity, std::optional<double> newSellingPrice) const {
  // Starts from a full copy, so the fields without a parameter carry over. A quantity of 0 is a
  // value and replaces the old one; none cannot be used to clear a field.
  StockData copy = *this;
  if (newQuantity) copy.quantity = newQuantity;
  if (newSellingPrice) copy.sellingPrice = newSellingPrice;
  return copy;
}

QString StockData::strengthText() const { return jsonTextForm(strength); }

bool StockData::hasStrength() const {
  const QString text = strengthText();
  // jsonTextForm gives "null" for a JSON null, which is also what a line built without a strength
  // holds, so the word has to be tested beside the empty text.
  return !text.isEmpty() && text != QLatin1String("null");
}

// A line without a product and a product without a name give the same empty text; test `product`
// where the difference matters.
QString StockData::productName() const { return product && product->name ? *product->name : QString(); }

QString StockData::productBrand() const { return product && product->brand ? *product->brand : QString(); }

// The amounts are tested for being present, not for their value, so a discount of 0 still counts
// as a promotion.
bool StockData::isOnPromotion() const { return promotion.value_or(false) && promotionAmt && sellingPrice; }

std::optional<double> StockData::salePrice() const {
  // isOnPromotion has made sure that both amounts are there before they are dereferenced. A price
  // of 120 with 20 off gives 100; with the discount missing, the full 120 is charged.
  if (isOnPromotion()) return *sellingPrice - *promotionAmt;
  return sellingPrice;
}

std::optional<QDateTime> StockData::expiryDateTime() const {
  if (!expiryDate) return std::nullopt;
  // The result is in local time, for showing; isExpiredAt compares the stored milliseconds
  // instead.
  return QDateTime::fromMSecsSinceEpoch(*expiryDate);
}

// A quantity of 5 with an alert quantity of 10 is low, 10 with 10 is not. A line without an alert
// quantity is compared with 0, so an empty shelf alone does not make it low.
bool StockData::isLow() const { return quantity.value_or(0) < alertQuantity.value_or(0); }

bool StockData::isExpiredAt(const QDateTime& now) const {
  // Both sides are milliseconds since the epoch, so the time zone of `now` does not change the
  // answer. A line whose expiry equals `now` has not expired yet.
  return expiryDate && *expiryDate < now.toMSecsSinceEpoch();
}
