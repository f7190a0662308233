#include "configuration/src/data_models/all_products.h"

#include "configuration/src/data_models/json_text_form.h"

ProductData ProductData::fromJson(const Json& json) {
  expectObject(json);
  ProductData p;
  p.id = readInt(json, "id");
  p.name = readText(json, "name");
  p.alternativeNames = readAny(json, "alternative_names");
  readText(json, "packSize");  // checked, not kept
  p.strength = readTextList(json, "strength");
  p.brand = readText(json, "brand");
  p.barcodes = readTextList(json, "barcodes");
  return p;
}

QList<ProductData> ProductData::formSidApi(const Json& array) {
  QList<ProductData> products;
  products.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) products.push_back(fromJson(element));
  return products;
}

QList<ProductData> ProductData::listFromAnswer(const QByteArray& answer) {
  return mapJsonArrayText(answer, [](const Json& element) { return fromJson(element); });
}

QString ProductData::alternativeNamesText() const { return ::alternativeNamesText(alternativeNames); }

QString ProductData::strengthsText() const { return ::strengthsText(strength); }

QString alternativeNamesText(const Json& alternativeNames) {
  if (alternativeNames.is_null()) return {};
  QString text = jsonTextForm(alternativeNames);
  text.remove(QLatin1Char(']')).remove(QLatin1Char('[')).remove(QLatin1Char('\''));
  return text.trimmed();
}

QString strengthsText(const QStringList& strengths) { return strengths.join(QStringLiteral(", ")); }
