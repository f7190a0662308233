#include "server/http/stock_json.h"

#include "server/common/money.h"
#include "server/http/answer_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

Json moneyOrNull(const std::optional<long long>& cents) { return cents ? centsToJson(*cents) : Json(nullptr); }

// Stored by us as a JSON array of texts; anything else reads as no entries rather than failing
// the whole list.
Json textArray(const std::string& stored) {
  Json parsed = Json::parse(stored, nullptr, false);
  if (!parsed.is_array()) return Json::array();
  Json texts = Json::array();
  for (auto& entry : parsed)
    if (entry.is_string()) texts.push_back(std::move(entry));
  return texts;
}
}  // namespace

Json productJson(const ProductRow& product) {
  Json json = Json::object();
  putAudit(json, product.audit);
  json["id"] = product.id;
  json["name"] = product.name;
  json["alternative_names"] = textArray(product.alternativeNamesJson);
  json["packSize"] = orNull(product.packSize);
  json["strength"] = textArray(product.strengthsJson);
  json["brand"] = orNull(product.brand);
  return json;
}

Json stockJson(const StockRow& line, const Json& branch) {
  Json json = Json::object();
  putAudit(json, line.audit);
  json["id"] = line.id;
  json["product"] = productJson(line.product);
  json["quantity"] = line.quantity;
  json["alert_quantity"] = orNull(line.alertQuantity);
  json["branch"] = branch;
  json["strength"] = orNull(line.strength);
  json["notification_period"] = orNull(line.notificationPeriod);
  json["selling_price"] = moneyOrNull(line.sellingPriceCents);
  json["cost_price"] = moneyOrNull(line.costPriceCents);
  json["promotion"] = line.promotion;
  json["promotion_amt"] = moneyOrNull(line.promotionAmtCents);
  json["promotion_percentage"] = nullptr;
  json["desired_quantity"] = orNull(line.desiredQuantity);
  json["expiry_date"] = orNull(line.expiryMs);
  json["isTaxable"] = line.taxable;
  // A rate is a number with a fraction on the wire, as prices are (16 is sent as 16.0).
  json["taxRate"] = orNull(line.taxRate);
  return json;
}

}  // namespace selvarinex::server
