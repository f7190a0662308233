#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"
#include "server/store/order_rows.h"

namespace selvarinex::server {

// Orders between businesses (order_type "MOBILE"): placing them, answering them a page at a time,
// and the conditional writes of their life cycle. Stock moves are OrderStockStore's.
class OrderStore {
 public:
  OrderStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // Records a PENDING, unpaid order at this store's "now".
  Id place(const NewTradeOrder& order);

  // Pages of the latest `limit` orders, oldest first, older than `before` when given: the orders
  // placed with a supplier, and those placed by one branch of a business.
  TradeOrderPage placedWith(Id supplierId, long long limit, std::optional<Id> before);
  TradeOrderPage placedBy(Id businessId, Id branchId, long long limit, std::optional<Id> before);
  // The one order (no orders when there is none); the caller checks that it may see it.
  TradeOrderPage one(Id orderId);

  std::optional<TradeOrderState> state(Id orderId);

  // False, changing nothing, when the order no longer has the status (and delivery status) the
  // change starts from: another request moved it on first.
  bool changeStatus(Id orderId, const TradeStatusChange& change, Id changedBy);
  void setLine(Id lineId, long long quantity, long long totalPriceCents, const std::string& status, Id changedBy);

 private:
  // `latestIds` selects the ids of the page, newest first, with the `values` bound in order.
  TradeOrderPage load(const std::string& latestIds, const std::vector<long long>& values);

  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
