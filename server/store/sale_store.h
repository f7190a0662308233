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

  // Recording a sale takes two steps in one transaction: open() writes the sale itself, dated by its
  // `soldAtMs` (this store's "now" without one), then the caller takes the units off the stock and
  // addLines() writes the lines with what each could not take.
  //
  // open() gives none when the business already holds a sale under the same till id: the unique index
  // decides, so of two deliveries of one sale racing each other exactly one opens it (on PostgreSQL
  // the second waits for the first to commit or roll back). The caller then rolls back and answers
  // from tillSale().
  std::optional<Id> open(const NewSale& sale);
  void addLines(Id saleId, const NewSale& sale);

  std::optional<TillSale> tillSale(Id businessId, const std::string& clientSaleId);
  // The stock lines the sale sold beyond their stock, in stock-line order.
  std::vector<SaleShortfall> shortfalls(Id saleId);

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
