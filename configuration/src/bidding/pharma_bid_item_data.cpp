/*
 * Converts restocking proposals between JSON and PharmaBidItemData, and turns a proposal into the
 * item of a new bid order. The list readers and fromJson share one field mapping, and newBidItem
 * writes through toJson, so its output can be read back by fromJson.
 */
#include "configuration/src/bidding/pharma_bid_item_data.h"

PharmaBidItemData PharmaBidItemData::fromJson(const Json& json) {
  expectObject(json);
  PharmaBidItemData item;
  item.productId = readInt(json, "product_id");
  item.productName = readText(json, "product_name");
  item.productAlternativeNames = readAny(json, "product_alternative_names");
  item.productBrand = readText(json, "product_brand");
  item.quantity = readInt(json, "quantity");
  item.desiredQuantity = readInt(json, "desired_quantity");
  item.chosenQuantity = readInt(json, "chosen_quantity");
  return item;
}

QList<PharmaBidItemData> PharmaBidItemData::formSidApi(const Json& array) {
  QList<PharmaBidItemData> items;
  items.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) items.push_back(fromJson(element));
  return items;
}

QList<PharmaBidItemData> PharmaBidItemData::listFromAnswer(const QByteArray& answer) {
  return mapJsonArrayText(answer, [](const Json& element) { return fromJson(element); });
}

Json PharmaBidItemData::toJson() const {
  return Json{{"product_id", productId},
              {"product_name", productName},
              {"product_alternative_names", productAlternativeNames},
              {"product_brand", productBrand},
              {"quantity", quantity},
              {"desired_quantity", desiredQuantity},
              {"chosen_quantity", chosenQuantity}};
}

// Works on a copy, so the proposal itself is unchanged. With quantity 4, desired 20 and chosen 5,
// the result carries 4, 20 and 20; without a desired quantity the chosen one is null.
Json PharmaBidItemData::newBidItem() const {
  PharmaBidItemData item = *this;
  item.chosenQuantity = desiredQuantity;
  return item.toJson();
}
