#include "server/store/catalogue_store.h"

#include <algorithm>

#include "server/common/text.h"
#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"

namespace selvarinex::server {

std::vector<ProductRow> CatalogueStore::all() {
  std::vector<ProductRow> products;
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT " + productColumns("p") + " FROM products p");
  for (const auto& row : rows) {
    RowReader reader(row);
    products.push_back(readProduct(reader));
  }
  // By name as the shop reads it; sorted here because the engines' collations disagree.
  std::sort(products.begin(), products.end(), [](const ProductRow& a, const ProductRow& b) {
    const std::string left = asciiLower(a.name), right = asciiLower(b.name);
    return left != right ? left < right : a.id < b.id;
  });
  return products;
}

std::optional<std::string> CatalogueStore::nameOf(Id productId) {
  std::string name;
  connection_.sql() << "SELECT name FROM products WHERE id = :id", soci::use(productId), soci::into(name);
  if (!connection_.sql().got_data()) return std::nullopt;
  return name;
}

std::optional<ProductRow> CatalogueStore::product(Id productId) {
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT " + productColumns("p") + " FROM products p WHERE p.id = :id",
       soci::use(productId));
  for (const auto& row : rows) {
    RowReader reader(row);
    return readProduct(reader);
  }
  return std::nullopt;
}

}  // namespace selvarinex::server
