/*
 * Renders products and stock lines as JSON in two ways: a single record is built as a JSON object,
 * while a long list is streamed into one string reserved in advance. Both ways must produce the
 * same keys in the same order, so a field added to one has to be added to the other. Text arrays
 * kept in the database are copied as they stand when they already have the output form, and parsed
 * otherwise. The list answers turn the branch into text once and embed it in each line.
 */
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
  // The last argument turns parse exceptions off: broken text comes back as a discarded value,
  // which is not an array and so ends as an empty list.
  Json parsed = Json::parse(stored, nullptr, false);
  if (!parsed.is_array()) return Json::array();
  Json texts = Json::array();
  // Entries that are not texts are dropped: ["a",5,"b"] becomes ["a","b"].
  for (auto& entry : parsed)
    if (entry.is_string()) texts.push_back(std::move(entry));
  return texts;
}

// Bytes per stock line besides its branch, to reserve the answer at once.
constexpr std::size_t kStockLineBytes = 700;
// An estimate, as above: a longer answer only makes the string grow again.
constexpr std::size_t kProductBytes = 300;
}  // namespace

Json productJson(const ProductRow& product) {
  Json json = Json::object();
  // ordered_json keeps keys in the order they are added, so the order of these lines is the order
  // on the wire, audit keys first. writeProduct has to follow it.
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
  // The key is sent for the reader's sake but carries no figure; writeStock sends the same null.
  json["promotion_percentage"] = nullptr;
  json["desired_quantity"] = orNull(line.desiredQuantity);
  json["expiry_date"] = orNull(line.expiryMs);
  json["isTaxable"] = line.taxable;
  // A rate is a number with a fraction on the wire, as prices are (16 is sent as 16.0).
  json["taxRate"] = orNull(line.taxRate);
  return json;
}

// Whether a stored array is already written as this answer writes it: compact, and only plain ASCII
// texts without escapes (what nearly every product holds). Such an array goes out as it is stored;
// anything else goes through the parser.
bool writtenAsStored(std::string_view stored) {
  // The size test also keeps a lone bracket from passing as both ends and the length below from
  // wrapping around.
  if (stored.size() < 2 || stored.front() != '[' || stored.back() != ']') return false;
  const std::string_view inside = stored.substr(1, stored.size() - 2);
  std::size_t at = 0;
  // Each turn takes one quoted text and the comma after it. ["a","b"] passes, and [] passes
  // without a turn; ["a", "b"] fails because the second turn meets a space instead of a quote.
  while (at < inside.size()) {
    if (inside[at] != '"') return false;
    ++at;
    while (at < inside.size() && inside[at] != '"') {
      const auto byte = static_cast<unsigned char>(inside[at]);
      // A backslash is turned away because the same character can be escaped in several ways, and
      // only the parser brings those to one spelling.
      if (byte < 0x20 || byte >= 0x80 || byte == '\\') return false;
      ++at;
    }
    if (at == inside.size()) return false;
    ++at;  // the closing quote
    // Steps over the comma inside the condition. A comma with nothing behind it, as in ["a",], is
    // refused, and so is anything else that follows a closing quote.
    if (at < inside.size() && (inside[at] != ',' || ++at == inside.size())) return false;
  }
  return true;
}

void writeTextArray(JsonStream& out, const std::string& stored) {
  if (writtenAsStored(stored)) {
    out.raw(stored);
    return;
  }
  // The array is opened before the text is parsed, so unreadable text still yields a valid, empty
  // array.
  out.beginArray();
  const Json parsed = Json::parse(stored, nullptr, false);
  if (parsed.is_array())
    for (const auto& entry : parsed)
      if (entry.is_string()) out.text(entry.get_ref<const std::string&>());
  out.endArray();
}

// Needs a product that already has its "id", as productJson leaves it. The key lands last because
// ordered_json appends new keys.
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
  // A null pointer leaves the key out altogether; a product without codes in the map gets an empty
  // array.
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
  // The quantity passes through an optional here as well, so that it can be written as null when
  // hidden.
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
  // Inserted unchanged, so the text must already be complete JSON.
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
  // With 100 lines and a branch of 200 bytes this reserves 100 * (700 + 200) + 2 = 90,002 bytes;
  // the 2 is for the brackets.
  body.reserve(lines.size() * (kStockLineBytes + branchText.size()) + 2);
  JsonStream out(body);
  out.beginArray();
  // These are the business's own lines, so stock levels and cost prices are not hidden.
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
