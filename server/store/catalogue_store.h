#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

// The product catalogue every branch takes its stock from.
class CatalogueStore {
 public:
  explicit CatalogueStore(Connection& connection) : connection_(connection) {}

  std::vector<ProductRow> all();  // by name
  // The product's name; none when the catalogue has no such product.
  std::optional<std::string> nameOf(Id productId);
  // The product; none when the catalogue has no such product.
  std::optional<ProductRow> product(Id productId);

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server
