#include "configuration/src/data_models/buy_data_model.h"

#include "configuration/src/data_models/all_products.h"

#include <cmath>

namespace {
// Quantities and prices arrive as texts: a text that does not hold a number counts 0, but a value
// of another kind is a fault of the answer and fails it.
qint64 countFromText(const Json& json, std::string_view key) {
  bool ok = false;
  const qint64 value = requireText(json, key).toLongLong(&ok, 10);
  return ok ? value : 0;
}

double amountFromText(const Json& json, std::string_view key) {
  bool ok = false;
  const double value = requireText(json, key).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0;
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
  p.quantity = countFromText(json, "quantity");
  p.price = amountFromText(json, "price");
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
  return mapJsonArrayText(answer, [](const Json& element) { return fromJson(element); });
}

DistributorProduct DistributorProduct::copyWith(qint64 units) const {
  DistributorProduct copy = *this;
  copy.cartQuantity = units;
  return copy;
}

QString DistributorProduct::alternativeNamesText() const { return looseValueText(alternativeNames); }

QString DistributorProduct::strengthText() const { return looseValueText(strength); }

QString DistributorProduct::packSizeText() const { return looseValueText(packSize); }

// The catalogue's alternative names are shown by the same rule.
QString looseValueText(const Json& value) { return ::alternativeNamesText(value); }
