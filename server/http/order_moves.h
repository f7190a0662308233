#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "server/common/ids.h"
#include "server/http/order_steps.h"
#include "server/store/order_rows.h"

namespace selvarinex::server {

class OrderStore;
class OrderStockStore;

// The writes of each step, for the caller's transaction: the conditional status change first (409
// when another request moved the order on), then the lines and the stock that moves with the goods.
// A refusal throws, and the caller's rollback undoes everything the step had written.
struct OrderMoves {
  OrderStore& orders;
  OrderStockStore& stock;
  Id userId = 0;
  long long now = 0;

  // A step asked for with PUT; `body` holds the step's list, when it has one.
  void take(const OrderStep& step, const TradeOrderState& order, const nlohmann::ordered_json& body);
  // The supplier takes back the lines refused on delivery.
  void acceptReturn(const TradeOrderState& order);
  // The pharmacy's answer to a partly accepted order: ACCEPTED or DECLINED (units go back).
  void answerPartial(const TradeOrderState& order, std::string_view to);

 private:
  void changeStatus(const TradeOrderState& order, const TradeStatusChange& change);
  void accept(const TradeOrderState& order, bool partly, const nlohmann::ordered_json* decisions);
  void deliver(const TradeOrderState& order, const nlohmann::ordered_json* refused);
};

}  // namespace selvarinex::server
