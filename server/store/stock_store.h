#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

// A line to be added to a branch's stock, checked by the caller.
struct NewStockLine {
  Id productId = 0;
  long long quantity = 0;
  std::optional<long long> alertQuantity;
  std::optional<long long> desiredQuantity;
  std::optional<std::string> strength;
  std::optional<long long> notificationPeriod;
  std::optional<long long> sellingPriceCents;
  std::optional<long long> costPriceCents;
  bool taxable = false;
  std::optional<double> taxRate;
  std::optional<long long> expiryMs;
};

// Every stock query is scoped by business and branch: a line of another branch or business is
// simply not there.
class StockStore {
 public:
  StockStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // The branch's lines, by product name.
  std::vector<StockRow> linesOf(Id businessId, Id branchId);
  long long countLines(Id businessId, Id branchId);
  std::optional<StockRow> line(Id lineId, Id businessId, Id branchId);

  Id add(Id businessId, Id branchId, const NewStockLine& line, Id addedBy);
  // Writes the line's fields back (the caller merges its change into the current row), all but the
  // quantity: sales change that meanwhile, so it is only ever set on purpose, with setQuantity.
  void save(const StockRow& line, Id changedBy);
  void setQuantity(const StockRow& line, Id changedBy);
  void remove(Id lineId, Id businessId, Id branchId, Id removedBy);

  // Takes `quantity` units off the line only when that many are there; false otherwise. Safe against
  // concurrent sales of the same line: the check and the write are one statement.
  bool takeUnits(Id lineId, Id businessId, Id branchId, long long quantity, Id soldBy);
  // For a sale whose goods have already left the counter: takes up to `quantity` units, leaving the
  // line at zero at the lowest, and gives how many it could not take. None when the line is gone.
  std::optional<long long> takeUnitsUpTo(Id lineId, Id businessId, Id branchId, long long quantity, Id soldBy);

 private:
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
