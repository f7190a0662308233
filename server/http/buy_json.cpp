/*
 * Turns distributor and catalogue rows into JSON for the buying screen. A single entry is built as
 * a JSON tree, while a whole catalogue is written entry by entry into one string through
 * JsonStream, so no tree is held for a long list. The two paths share no code for the field order,
 * so a key added, moved or formatted differently in one must be changed in the other as well.
 */
#include "server/http/buy_json.h"

#include "server/common/money.h"
#include "server/http/answer_json.h"
#include "server/http/stock_json.h"

namespace selvarinex::server {

using Json = nlohmann::ordered_json;

Json distributorJson(const DistributorRow& distributor) {
  return Json{{"id", distributor.id},
              {"business_name", distributor.name},
              {"business_address", orNull(distributor.address)},
              {"test", distributor.test}};
}

Json catalogueEntryJson(const CatalogueEntry& entry) {
  // The product's loose fields are read as the stock answers carry them.
  const Json product = productJson(entry.product);
  return Json{{"product_id", entry.product.id},
              {"name", entry.product.name},
              {"brand", product["brand"]},
              {"quantity", std::to_string(entry.availableUnits)},
              {"price", centsToText(entry.priceCents)},
              {"alternative_names", product["alternative_names"]},
              {"packSize", product["packSize"]},
              {"strength", product["strength"]},
              {"taxAmount", entry.unitTaxCents ? centsToJson(*entry.unitTaxCents) : Json(nullptr)}};
}

std::string distributorCatalogueAnswer(const std::vector<CatalogueEntry>& entries) {
  std::string body;
  // Room for about 250 bytes an entry plus the two brackets: 10,000 entries reserve 2,500,002
  // bytes at once. It is an estimate and not a limit; longer entries only make the string grow
  // again.
  body.reserve(entries.size() * 250 + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& entry : entries) {
    out.beginObject();
    out.key("product_id").integer(entry.product.id);
    out.key("name").text(entry.product.name);
    out.key("brand").orNull(entry.product.brand);
    out.key("quantity").text(std::to_string(entry.availableUnits));
    out.key("price").text(centsToText(entry.priceCents));
    out.key("alternative_names");
    writeTextArray(out, entry.product.alternativeNamesJson);
    out.key("packSize").orNull(entry.product.packSize);
    out.key("strength");
    writeTextArray(out, entry.product.strengthsJson);
    out.key("taxAmount").moneyOrNull(entry.unitTaxCents);
    out.endObject();
  }
  out.endArray();
  return body;
}

}  // namespace selvarinex::server
