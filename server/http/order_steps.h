#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "server/common/ids.h"
#include "server/http/order_json.h"
#include "server/store/order_rows.h"

namespace selvarinex::server {

// The texts an order and its lines travel with.
namespace order_status {
inline constexpr std::string_view kPending = "PENDING";
inline constexpr std::string_view kAccepted = "ACCEPTED";
inline constexpr std::string_view kPartiallyAccepted = "PARTIALLY-ACCEPTED";
inline constexpr std::string_view kPreparing = "PREPARING";
inline constexpr std::string_view kShipped = "SHIPPED";
inline constexpr std::string_view kDelivered = "DELIVERED";
inline constexpr std::string_view kDeclined = "DECLINED";
// A line's own: refused, and refused on delivery until the supplier takes it back.
inline constexpr std::string_view kDenied = "DENIED";
inline constexpr std::string_view kPendingDenied = "PEDNING-DENIED";
// Delivery status: lines refused on delivery wait for the supplier, then are back with it.
inline constexpr std::string_view kBackorder = "BACKORDER";
inline constexpr std::string_view kReturned = "RETURNED";
}  // namespace order_status

// One step of the life cycle that a status change asks for, and who takes it. `listKey` is the
// one optional list the step's request may carry.
struct OrderStep {
  std::string_view from;
  std::string_view to;
  OrderSide side;
  std::string_view listKey;
  std::string_view verb;  // "ship": what the step does, for messages
};

// The step that `side` asks for by naming `to` (the body's other keys in `keys`). Refuses with 400
// for an unknown status, a key of another step, a step of the other side or one the order has not
// reached yet, and with 409 for a step the order has moved past. Nothing is changed here.
const OrderStep& requestedStep(const TradeOrderState& order, OrderSide side, const std::string& to,
                               const std::vector<std::string>& keys);

// Whether `status` comes after `from` in the life cycle (so a step from `from` no longer applies).
bool movedPast(std::string_view from, std::string_view status);

// "Order #12"
std::string orderName(Id orderId);

// The supplier's answer to each line of a pending order; lines not named are accepted as ordered.
struct LineDecision {
  Id lineId = 0;
  std::string status;
  long long quantity = 0;
};

// Reads "partially_accepted": each element a line of this order, once, with a known status and a
// whole amount from 1 to the ordered quantity; not every line denied. 400 naming the fault otherwise.
std::vector<LineDecision> readLineDecisions(const nlohmann::ordered_json& list, const TradeOrderState& order);

// Reads "backorder": lines of this order, once each, none of them denied before.
std::vector<Id> readRefusedLines(const nlohmann::ordered_json& list, const TradeOrderState& order);

}  // namespace selvarinex::server
