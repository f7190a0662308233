#pragma once

#include <optional>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"
#include "server/store/sale_rows.h"

namespace selvarinex::server {

// Counter sales: orders of type "POS" of one branch, with their lines.
class SaleStore {
 public:
  SaleStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // Records the sale and its lines at this store's "now"; the caller has taken the units off the
  // stock in the same transaction.
  Id record(const NewSale& sale);

  // The branch's latest `limit` sales, oldest first, each with its lines. With `before` (a sale of
  // the branch), the latest `limit` of the sales older than that one: following the oldest sale of
  // each answer walks back through the whole history with one indexed range scan per page.
  std::vector<SaleRow> latest(Id businessId, Id branchId, long long limit, std::optional<Id> before = std::nullopt);

  // The dashboard's figures: the branch's counter sales and, `withSupplied`, the trade orders its
  // business supplied, dated by the instant the ordering pharmacy took delivery.

  // Sales per shop-local day in [fromMs, toMs): days since the epoch in the shop's zone.
  std::vector<DaySales> byDay(Id businessId, Id branchId, long long fromMs, long long toMs, int utcOffsetMinutes,
                              bool withSupplied = false);
  // All the branch's sales ever: their total and how many.
  SalesTotal allTime(Id businessId, Id branchId, bool withSupplied = false);

 private:
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
