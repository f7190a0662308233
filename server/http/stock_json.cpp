#include "server/http/stock_json.h"

#include <optional>
#include <string_view>
#include <vector>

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

// Bytes per stock line besides its branch, to reserve the answer at once.
constexpr std::size_t kStockLineBytes = 700;
constexpr std::size_t kProductBytes = 300;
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

// The texts of a stored array that is only plain ASCII texts without escapes (what nearly every
// product holds), read without building a tree; none for anything else, which goes through the parser.
std::optional<std::vector<std::string_view>> plainTexts(std::string_view stored) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t at = 0;
  const auto skipSpace = [&] {
    while (at < stored.size() && space(stored[at])) ++at;
  };
  const auto take = [&](char c) {
    skipSpace();
    if (at == stored.size() || stored[at] != c) return false;
    ++at;
    return true;
  };
  std::vector<std::string_view> texts;
  if (!take('[')) return std::nullopt;
  if (!take(']')) {
    do {
      if (!take('"')) return std::nullopt;
      const std::size_t start = at;
      while (at < stored.size() && stored[at] != '"') {
        const auto byte = static_cast<unsigned char>(stored[at]);
        if (byte < 0x20 || byte >= 0x80 || byte == '\\') return std::nullopt;
        ++at;
      }
      if (at == stored.size()) return std::nullopt;
      texts.push_back(stored.substr(start, at - start));
      ++at;
    } while (take(','));
    if (!take(']')) return std::nullopt;
  }
  skipSpace();
  if (at != stored.size()) return std::nullopt;
  return texts;
}

void writeTextArray(JsonStream& out, const std::string& stored) {
  out.beginArray();
  if (const auto texts = plainTexts(stored)) {
    for (const auto text : *texts) out.text(text);
  } else {
    const Json parsed = Json::parse(stored, nullptr, false);
    if (parsed.is_array())
      for (const auto& entry : parsed)
        if (entry.is_string()) out.text(entry.get_ref<const std::string&>());
  }
  out.endArray();
}

void putBarcodes(Json& product, const ProductBarcodes& barcodes) {
  Json codes = Json::array();
  if (const auto found = barcodes.find(product["id"].get<Id>()); found != barcodes.end())
    for (const auto& code : found->second) codes.push_back(code);
  product["barcodes"] = std::move(codes);
}

void writeProduct(JsonStream& out, const ProductRow& product, const ProductBarcodes* barcodes) {
  out.beginObject();
  writeAudit(out, product.audit);
  out.key("id").integer(product.id);
  out.key("name").text(product.name);
  out.key("alternative_names");
  writeTextArray(out, product.alternativeNamesJson);
  out.key("packSize").orNull(product.packSize);
  out.key("strength");
  writeTextArray(out, product.strengthsJson);
  out.key("brand").orNull(product.brand);
  if (barcodes) {
    out.key("barcodes").beginArray();
    if (const auto found = barcodes->find(product.id); found != barcodes->end())
      for (const auto& code : found->second) out.text(code);
    out.endArray();
  }
  out.endObject();
}

void writeStock(JsonStream& out, const StockRow& line, std::string_view branch, bool supplierFiguresHidden,
                const ProductBarcodes* barcodes) {
  const auto hidden = [&](const std::optional<long long>& value) {
    return supplierFiguresHidden ? std::optional<long long>() : value;
  };
  out.beginObject();
  writeAudit(out, line.audit);
  out.key("id").integer(line.id);
  out.key("product");
  writeProduct(out, line.product, barcodes);
  out.key("quantity").orNull(hidden(line.quantity));
  out.key("alert_quantity").orNull(hidden(line.alertQuantity));
  out.key("branch").raw(branch);
  out.key("strength").orNull(line.strength);
  out.key("notification_period").orNull(line.notificationPeriod);
  out.key("selling_price").moneyOrNull(line.sellingPriceCents);
  out.key("cost_price").moneyOrNull(hidden(line.costPriceCents));
  out.key("promotion").boolean(line.promotion);
  out.key("promotion_amt").moneyOrNull(line.promotionAmtCents);
  out.key("promotion_percentage").null();
  out.key("desired_quantity").orNull(hidden(line.desiredQuantity));
  out.key("expiry_date").orNull(line.expiryMs);
  out.key("isTaxable").boolean(line.taxable);
  out.key("taxRate").orNull(line.taxRate);
  out.endObject();
}

std::string stockListAnswer(const std::vector<StockRow>& lines, const Json& branch, const ProductBarcodes& barcodes) {
  const std::string branchText = dumpedJson(branch);
  std::string body;
  body.reserve(lines.size() * (kStockLineBytes + branchText.size()) + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& line : lines) writeStock(out, line, branchText, false, &barcodes);
  out.endArray();
  return body;
}

std::string catalogueAnswer(const std::vector<ProductRow>& products, const ProductBarcodes& barcodes) {
  std::string body;
  body.reserve(products.size() * kProductBytes + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& product : products) writeProduct(out, product, &barcodes);
  out.endArray();
  return body;
}

}  // namespace selvarinex::server
