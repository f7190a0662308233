/*
 * Reads the product catalogue and prepares its names and strengths for display. There are two
 * conversions of a product: fromJson works on a parsed tree, and catalogueProductFromSimd on the
 * answer's text. They must accept the same keys and kinds, so a field changed in one has to change
 * in the other.
 */
#include "configuration/src/data_models/all_products.h"

#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/json/simd_read.h"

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

namespace {
// The same conversion as ProductData::fromJson, over the answer's text (long catalogues).
ProductData catalogueProductFromSimd(simd_json::Value& json, simd_json::SharedTexts& shared) {
  ProductData p;
  // Fields are handled in the order they are visited; a key that does not occur leaves its member
  // at the default, and keys outside this chain are ignored.
  simd_json::forEachField(json, [&](std::string_view key, simd_json::Value& value) {
    if (key == "id") p.id = simd_json::readInt(value, key);
    else if (key == "name") p.name = simd_json::readText(value, key);
    else if (key == "alternative_names") p.alternativeNames = simd_json::readAny(value);
    else if (key == "packSize") simd_json::readText(value, key);  // checked, not kept
    else if (key == "strength") p.strength = shared.readTextList(value, key);
    else if (key == "brand") p.brand = shared.readText(value, key);
    else if (key == "barcodes") p.barcodes = simd_json::readTextList(value, key);
  });
  return p;
}
}  // namespace

QList<ProductData> ProductData::listFromAnswer(const QByteArray& answer) {
  // One instance serves the whole list and is captured by reference, so all products' brands and
  // strengths go through it.
  simd_json::SharedTexts shared;
  return simd_json::listFromArrayAnswer<ProductData>(
      answer, [&](simd_json::Value& product) { return catalogueProductFromSimd(product, shared); });
}

// The leading :: picks the free function; without it the member of the same name would hide it.
QString ProductData::alternativeNamesText() const { return ::alternativeNamesText(alternativeNames); }

QString ProductData::strengthsText() const { return ::strengthsText(strength); }

QString alternativeNamesText(const Json& alternativeNames) {
  if (alternativeNames.is_null()) return {};
  QString text = jsonTextForm(alternativeNames);
  // Brackets and quotes go first, so that trimming also reaches the spaces they enclosed: "[
  // 'Panadol' ]" becomes " Panadol " and then "Panadol".
  text.remove(QLatin1Char(']')).remove(QLatin1Char('[')).remove(QLatin1Char('\''));
  return text.trimmed();
}

QString strengthsText(const QStringList& strengths) { return strengths.join(QStringLiteral(", ")); }
