/*
 * Reads distributors and the products they offer, and prepares product values for display. A
 * product can be converted from a parsed tree by fromJson or from the answer's text by
 * distributorProductFromSimd; the two must stay in step. Both turn the quantity and price texts
 * into numbers through the same two helpers, so an unreadable text gives the same result on either
 * path.
 */
#include "configuration/src/data_models/buy_data_model.h"

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/json/simd_read.h"

#include <cmath>

namespace {
// Quantities and prices arrive as texts: a text that does not hold a number counts 0, but a value
// of another kind is a fault of the answer and fails it.
qint64 countFromText(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  // "12" gives 12 and "-3" gives -3, while "12.5", an empty text and a number too large for 64
  // bits give 0.
  return ok ? value : 0;
}

double amountFromText(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  // Qt parses "nan" and "inf" successfully, so ok alone is not enough; the finite check keeps them
  // out of later price sums and comparisons.
  return ok && std::isfinite(value) ? value : 0;
}

// The same conversion as DistributorProduct::fromJson, over the answer's text (long catalogues).
DistributorProduct distributorProductFromSimd(simd_json::Value& json, simd_json::SharedTexts& shared) {
  DistributorProduct p;
  // The required fields are held as optionals during the scan, so that a key that never occurred
  // can be told from one whose value is 0.
  std::optional<qint64> productId;
  std::optional<QString> quantity, price;
  simd_json::forEachField(json, [&](std::string_view key, simd_json::Value& value) {
    if (key == "product_id") productId = simd_json::requireInt(value, key);
    else if (key == "name") p.name = simd_json::readText(value, key).value_or(QString());
    else if (key == "brand") p.brand = shared.readText(value, key);
    else if (key == "quantity") quantity = simd_json::requireText(value, key);
    else if (key == "price") price = simd_json::requireText(value, key);
    else if (key == "alternative_names") p.alternativeNames = simd_json::readAny(value);
    else if (key == "packSize") p.packSize = simd_json::readAny(value);
    else if (key == "strength") p.strength = simd_json::readAny(value);
    else if (key == "taxAmount") p.taxAmount = simd_json::readNumber(value, key);
  });
  // Presence can be checked only after the scan, because the keys may come in a different order. A
  // missing quantity fails here, whereas one holding "abc" passes and becomes 0.
  p.productId = simd_json::present(productId, "product_id", "integer");
  p.quantity = countFromText(simd_json::present(quantity, "quantity", "text"));
  p.price = amountFromText(simd_json::present(price, "price", "text"));
  return p;
}
}  // namespace

Distributor Distributor::fromJson(const Json& json) {
  expectObject(json);
  Distributor d;
  d.id = requireInt(json, "id");
  d.businessName = requireText(json, "business_name");
  d.businessAddress = readText(json, "business_address");
  d.test = readBool(json, "test");
  return d;
}

QList<Distributor> Distributor::fromApi(const Json& array) {
  QList<Distributor> distributors;
  distributors.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) distributors.push_back(fromJson(element));
  return distributors;
}

DistributorProduct DistributorProduct::fromJson(const Json& json) {
  expectObject(json);
  DistributorProduct p;
  p.productId = requireInt(json, "product_id");
  p.name = readText(json, "name").value_or(QString());
  p.brand = readText(json, "brand");
  // Two steps with different outcomes: requireText fails the product when the value is missing or
  // is a bare number such as 7, then countFromText turns the text "7" into 7 and "n/a" into 0.
  p.quantity = countFromText(requireText(json, "quantity"));
  p.price = amountFromText(requireText(json, "price"));
  p.alternativeNames = readAny(json, "alternative_names");
  p.packSize = readAny(json, "packSize");
  p.strength = readAny(json, "strength");
  p.taxAmount = readNumber(json, "taxAmount");
  return p;
}

QList<DistributorProduct> DistributorProduct::fromApi(const Json& array) {
  QList<DistributorProduct> products;
  products.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) products.push_back(fromJson(element));
  return products;
}

QList<DistributorProduct> DistributorProduct::listFromAnswer(const QByteArray& answer) {
  // Declared outside the lambda so that it lasts for the whole list; the brands of all products go
  // through this one instance.
  simd_json::SharedTexts shared;
  return simd_json::listFromArrayAnswer<DistributorProduct>(
      answer, [&](simd_json::Value& product) { return distributorProductFromSimd(product, shared); });
}

// Replaces the cart quantity instead of adding to it: copying with 3 and then with 5 gives 5. The
// units are not compared with the distributor's quantity here.
DistributorProduct DistributorProduct::copyWith(qint64 units) const {
  DistributorProduct copy = *this;
  copy.cartQuantity = units;
  return copy;
}

// This and the next two texts go through looseValueText and so through the catalogue's
// alternativeNamesText; a change to that function alters all of them. A null value gives an empty
// text.
QString DistributorProduct::alternativeNamesText() const { return looseValueText(alternativeNames); }

QString DistributorProduct::strengthText() const { return looseValueText(strength); }

QString DistributorProduct::packSizeText() const { return looseValueText(packSize); }

// The catalogue's alternative names are shown by the same rule.
QString looseValueText(const Json& value) { return ::alternativeNamesText(value); }
