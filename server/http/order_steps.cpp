/*
 * Decides whether one side may move an order to the status it asks for, and reads the line lists
 * sent with a partial acceptance or a delivery. Two tables drive this: kSteps holds what can be
 * requested and by whom, while kNext holds the wider succession of statuses and tells a step
 * already passed (409) from one asked too early (400). Both list readers go through lineOf, which
 * ties an element to a line of the order and catches repeats. The order itself is only read; a
 * refusal is a thrown HttpError.
 */
#include "server/http/order_steps.h"

#include <algorithm>
#include <set>

#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;
using namespace order_status;

// Each target status appears once, because requestedStep finds a step by its target alone. A
// status added here also needs its pairs in kNext, or movedPast cannot see that an order has gone
// beyond it.
constexpr OrderStep kSteps[] = {
    {kPending, kAccepted, OrderSide::Supplier, "", "accept"},
    {kPending, kDeclined, OrderSide::Supplier, "", "decline"},
    {kPending, kPartiallyAccepted, OrderSide::Supplier, "partially_accepted", "partly accept"},
    {kAccepted, kPreparing, OrderSide::Supplier, "", "prepare"},
    {kPreparing, kShipped, OrderSide::Supplier, "", "ship"},
    {kShipped, kDelivered, OrderSide::Customer, "backorder", "take delivery of"},
};

// What follows what, the pharmacy's answer to a partly accepted order included.
constexpr std::pair<std::string_view, std::string_view> kNext[] = {
    {kPending, kAccepted},           {kPending, kDeclined},           {kPending, kPartiallyAccepted},
    {kPartiallyAccepted, kAccepted}, {kPartiallyAccepted, kDeclined}, {kAccepted, kPreparing},
    {kPreparing, kShipped},          {kShipped, kDelivered},
};

std::string_view sideName(OrderSide side) { return side == OrderSide::Supplier ? "the supplier" : "the pharmacy"; }

// Built from the table, so the message follows it; PENDING is absent because no step leads there.
std::string knownStatuses() {
  std::string list;
  for (const auto& step : kSteps) list += (list.empty() ? "" : ", ") + std::string(step.to);
  return list;
}

// The result refers into order.lines, so the order must outlive it. The caller keeps one `seen`
// set for the whole list, which is how a second mention of a line is found.
const TradeLineState& lineOf(const TradeOrderState& order, const Json& element, std::set<Id>& seen,
                             const std::string& listName) {
  const std::string name = orderName(order.id);
  // The tests run left to right: on a const object, element["id"] may be used only once contains
  // has found the key.
  if (!element.is_object() || !element.contains("id") || !element["id"].is_number_integer())
    throw HttpError::badRequest("Each element of \"" + listName + "\" must be an object with a line \"id\" (" + name +
                                ")");
  const Id id = element["id"].get<Id>();
  const auto found = std::find_if(order.lines.begin(), order.lines.end(), [&](const auto& l) { return l.id == id; });
  if (found == order.lines.end())
    throw HttpError::badRequest("Line " + std::to_string(id) + " is not a line of " + name);
  if (!seen.insert(id).second)
    throw HttpError::badRequest(name + ": line " + std::to_string(id) + " (" + found->productName +
                                ") is named twice in \"" + listName + "\"");
  return *found;
}

void refuseNonArray(const Json& list, const std::string& listName, Id orderId) {
  if (!list.is_array())
    throw HttpError::badRequest("\"" + listName + "\" must be a list of lines of " + orderName(orderId));
  // A list of 500 passes and 501 is refused, before any element is looked up.
  if (list.size() > 500) throw HttpError::badRequest("\"" + listName + "\" names more lines than an order holds");
}
}  // namespace

std::string orderName(Id orderId) { return "Order #" + std::to_string(orderId); }

// Gathers what can be reached through kNext. From ACCEPTED that is PREPARING, SHIPPED and
// DELIVERED, so SHIPPED is past it, while PENDING and ACCEPTED itself are not.
bool movedPast(std::string_view from, std::string_view status) {
  std::vector<std::string_view> reach{from};
  // Walked by index because push_back may move the vector's storage; adding a status only once
  // makes the loop end.
  for (std::size_t i = 0; i < reach.size(); ++i)
    for (const auto& [a, b] : kNext)
      if (a == reach[i] && std::find(reach.begin(), reach.end(), b) == reach.end()) reach.push_back(b);
  return status != from && std::find(reach.begin(), reach.end(), status) != reach.end();
}

const OrderStep& requestedStep(const TradeOrderState& order, OrderSide side, const std::string& to,
                               const std::vector<std::string>& keys) {
  const std::string name = orderName(order.id);
  const OrderStep* step = nullptr;
  for (const auto& candidate : kSteps)
    if (candidate.to == to) step = &candidate;
  if (!step) {
    if (to == kPending)
      throw HttpError::badRequest(name + " is " + order.status + "; no order can be set back to PENDING");
    throw HttpError::badRequest(name + ": \"" + to + "\" is not an order status that can be asked for; use one of " +
                                knownStatuses());
  }
  for (const auto& key : keys)
    if (key != step->listKey)
      throw HttpError::badRequest("\"" + key + "\" does not belong to setting " + name + " to " + to);
  // The side is judged before the order's state, so the wrong side gets 400 even for a step the
  // order has already passed.
  if (step->side != side)
    throw HttpError::badRequest(name + " is " + order.status + "; only " + std::string(sideName(step->side)) + " can " +
                                std::string(step->verb) + " it");
  // An ACCEPTED order asked for ACCEPTED again has left PENDING, which is a 409. A PENDING order
  // asked for SHIPPED has not reached PREPARING, which is a 400.
  if (order.status != step->from) {
    if (movedPast(step->from, order.status)) throw HttpError::conflict(name + " is already " + order.status);
    throw HttpError::badRequest(name + " is " + order.status + "; it must be " + std::string(step->from) +
                                " before it can be set to " + to);
  }
  return *step;
}

std::vector<LineDecision> readLineDecisions(const Json& list, const TradeOrderState& order) {
  const std::string listName = "partially_accepted";
  refuseNonArray(list, listName, order.id);
  std::set<Id> seen;
  std::vector<LineDecision> decisions;
  for (const auto& element : list) {
    const TradeLineState& line = lineOf(order, element, seen, listName);
    const std::string what = orderName(order.id) + ", line " + std::to_string(line.id) + " (" + line.productName + ")";
    // A missing status becomes null, which fails the test below and is shown as null in the
    // refusal.
    const Json statusValue = element.value("status", Json(nullptr));
    const std::string status = statusValue.is_string() ? statusValue.get<std::string>() : std::string();
    if (status != kAccepted && status != kPartiallyAccepted && status != kDenied)
      throw HttpError::badRequest(what + ": \"status\" must be ACCEPTED, PARTIALLY-ACCEPTED or DENIED, not " +
                                  statusValue.dump());
    // The amount is required and bounded for all three statuses, even where it is not used: with
    // 10 ordered, ACCEPTED with amount 4 still gives 10, PARTIALLY-ACCEPTED with 4 gives 4.
    const Json amount = element.value("amount", Json(nullptr));
    if (!amount.is_number_integer() || amount.get<long long>() < 1 || amount.get<long long>() > line.orderedQuantity)
      throw HttpError::badRequest(what + ": \"amount\" must be a whole number from 1 to the " +
                                  std::to_string(line.orderedQuantity) + " ordered, not " + amount.dump());
    LineDecision decision;
    decision.lineId = line.id;
    decision.status = status;
    // Only a changed quantity changes what is supplied; the others keep what was ordered.
    decision.quantity = decision.status == kPartiallyAccepted ? amount.get<long long>() : line.orderedQuantity;
    decisions.push_back(std::move(decision));
  }
  // Comparing this count with the number of lines works only because lineOf refuses repeats.
  // Denying one line of two passes, as the unnamed line counts as accepted.
  const auto denied =
      std::count_if(decisions.begin(), decisions.end(), [](const auto& d) { return d.status == kDenied; });
  if (!order.lines.empty() && static_cast<std::size_t>(denied) == order.lines.size())
    throw HttpError::badRequest("Every line of " + orderName(order.id) + " is denied; decline the order instead");
  return decisions;
}

std::vector<Id> readRefusedLines(const Json& list, const TradeOrderState& order) {
  const std::string listName = "backorder";
  refuseNonArray(list, listName, order.id);
  std::set<Id> seen;
  std::vector<Id> refused;
  for (const auto& element : list) {
    const TradeLineState& line = lineOf(order, element, seen, listName);
    // A line without a status, or with one other than DENIED, can be refused on delivery.
    if (line.status && *line.status == kDenied)
      throw HttpError::badRequest(orderName(order.id) + ": line " + std::to_string(line.id) + " (" + line.productName +
                                  ") was denied by the supplier and was not delivered");
    refused.push_back(line.id);
  }
  return refused;
}

}  // namespace selvarinex::server
