#pragma once

#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

// A stock line that a sale or an order's acceptance has just taken from its alert quantity or above
// to below it.
struct FallenStockLine {
  Id stockId = 0;
  Id businessId = 0;
  std::string productName;
  std::string branchName;
  long long quantity = 0;
  long long alertQuantity = 0;
};

// Finds the lines that crossed their alert quantity in the caller's transaction, after its takes:
// the quantity before is the quantity now plus what was taken. Asking only about the crossing is
// what makes the alert come once: a later take below the alert does not cross it again, and a
// restock above it lets the next fall cross it anew.
class LowStockStore {
 public:
  explicit LowStockStore(Connection& connection) : connection_(connection) {}

  std::vector<FallenStockLine> fallenBySale(Id saleId);
  std::vector<FallenStockLine> fallenByOrder(Id orderId);

 private:
  std::vector<FallenStockLine> fallen(const std::string& takes, Id orderId);

  Connection& connection_;
};

}  // namespace selvarinex::server
