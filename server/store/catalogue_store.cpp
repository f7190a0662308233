/*
 * Reads products either as a whole list or one at a time by id. The list goes through TypedColumns
 * into a single reused record and is sorted in memory, while the lookup goes through a RowReader.
 * Both take their SELECT list from productColumns.
 */
#include "server/store/catalogue_store.h"

#include "server/store/name_order.h"
#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"

namespace selvarinex::server {

std::vector<ProductRow> CatalogueStore::all() {
  std::vector<ProductRow> products;
  ProductRow product;
  TypedColumns columns(connection_, "SELECT " + productColumns("p") + " FROM products p");
  productFields(columns, product);
  // Each row is read into the same product, so it is moved out before the next one overwrites it.
  columns.run([&] { products.push_back(std::move(product)); });
  sortByName(products, [](const ProductRow& row) -> const std::string& { return row.name; });
  return products;
}

std::optional<std::string> CatalogueStore::nameOf(Id productId) {
  std::string name;
  connection_.sql() << "SELECT name FROM products WHERE id = :id", soci::use(productId), soci::into(name);
  // Tells a missing row from an empty name, since name is empty in both cases.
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
