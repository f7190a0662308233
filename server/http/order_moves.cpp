/*
 * Carries out the steps of an order's life on its status, its lines and the stock. A requested
 * step enters at take, which picks accept, deliver or a bare status change by the status aimed at.
 * What one step leaves undecided is kept in the stored statuses for a later request: deliver marks
 * refused lines as pending for acceptReturn, and a partial accept waits for answerPartial. Each
 * path changes the order's status before it touches lines or stock, so a request that lost the
 * race stops there.
 */
#include "server/http/order_moves.h"

#include <algorithm>
#include <map>
#include <set>

#include "server/common/saturating.h"
#include "server/http/http_error.h"
#include "server/store/order_stock_store.h"
#include "server/store/order_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;
using namespace order_status;

// What the buyer pays for a line, tax included: 3 units at 1,050 cents with 168 cents of tax each
// come to 3,654. The product is formed in 128 bits, so it cannot wrap before it is saturated.
long long lineCharge(const TradeLineState& line, long long quantity) {
  return saturated(static_cast<__int128>(quantity) * (line.itemPriceCents + line.unitTaxCents));
}

// The figure stored on the line, without tax: the same 3 units give 3,150.
long long lineTotal(const TradeLineState& line, long long quantity) {
  return saturated(static_cast<__int128>(quantity) * line.itemPriceCents);
}

// Lines in product order: concurrent steps lock the supplier's stock lines in the same order.
std::vector<const TradeLineState*> byProduct(const TradeOrderState& order) {
  std::vector<const TradeLineState*> lines;
  for (const auto& line : order.lines) lines.push_back(&line);
  // The sort is stable, so lines of one product keep the order's own sequence. The pointers lead
  // into the order's lines and must not outlive it.
  std::stable_sort(lines.begin(), lines.end(), [](auto a, auto b) { return a->productId < b->productId; });
  return lines;
}
}  // namespace

void OrderMoves::changeStatus(const TradeOrderState& order, const TradeStatusChange& change) {
  // False means the order no longer stood where the change expected it, so the state is read again
  // to name the present status in the 409.
  if (orders.changeStatus(order.id, change, userId)) return;
  const auto now = orders.state(order.id);
  throw HttpError::conflict(orderName(order.id) + " is already " + (now ? now->status : std::string("gone")));
}

void OrderMoves::take(const OrderStep& step, const TradeOrderState& order, const Json& body) {
  // The list stays null when the step takes none or the body leaves it out. To accept that means
  // every line as ordered, and to deliver that nothing was refused.
  const Json* list =
      step.listKey.empty() || !body.contains(std::string(step.listKey)) ? nullptr : &body.at(std::string(step.listKey));
  if (step.to == kAccepted || step.to == kPartiallyAccepted) return accept(order, step.to == kPartiallyAccepted, list);
  if (step.to == kDelivered) return deliver(order, list);
  changeStatus(order, {std::string(step.from), std::string(step.to), {}, {}, {}, {}});
}

void OrderMoves::accept(const TradeOrderState& order, bool partly, const Json* decisions) {
  // Every line is supplied as ordered unless the supplier's answer says otherwise.
  std::map<Id, LineDecision> decided;
  if (decisions)
    for (auto& decision : readLineDecisions(*decisions, order)) decided[decision.lineId] = decision;

  const auto decisionFor = [&](const TradeLineState& line) {
    const auto found = decided.find(line.id);
    return found != decided.end() ? found->second : LineDecision{line.id, std::string(kAccepted), line.orderedQuantity};
  };

  // Summed before any write because the status change carries it. If 6 of 10 units are granted at
  // 116 cents with tax and another line is denied, the payment is 696. A full acceptance passes no
  // payment.
  long long payment = 0;
  for (const auto& line : order.lines) {
    const LineDecision decision = decisionFor(line);
    if (decision.status != kDenied) payment = saturatingAdd(payment, lineCharge(line, decision.quantity));
  }
  changeStatus(order, {std::string(kPending),
                       std::string(partly ? kPartiallyAccepted : kAccepted),
                       {},
                       {},
                       partly ? std::optional<long long>(payment) : std::nullopt,
                       {}});

  for (const TradeLineState* line : byProduct(order)) {
    const LineDecision decision = decisionFor(*line);
    const bool denied = decision.status == kDenied;
    orders.setLine(line->id, decision.quantity, denied ? 0 : lineTotal(*line, decision.quantity), decision.status,
                   userId);
    if (denied) continue;
    // A value coming back means the stock fell short, and it is the number of units there were.
    if (const auto available = stock.take(order.orderedTo, line->productId, decision.quantity, line->id, userId))
      throw HttpError::badRequest("Only " + std::to_string(*available) + " of " + line->productName +
                                  " left in stock, and " + orderName(order.id) + " needs " +
                                  std::to_string(decision.quantity));
  }
}

void OrderMoves::deliver(const TradeOrderState& order, const Json* refusedList) {
  std::set<Id> refused;
  if (refusedList)
    for (const Id id : readRefusedLines(*refusedList, order)) refused.insert(id);

  // Counts the quantity granted on acceptance, leaving out lines the supplier denied and lines
  // refused now.
  long long payment = 0;
  for (const auto& line : order.lines)
    if (line.status.value_or("") != kDenied && !refused.count(line.id))
      payment = saturatingAdd(payment, lineCharge(line, line.quantity));
  changeStatus(order, {std::string(kShipped),
                       std::string(kDelivered),
                       {},
                       std::string(refused.empty() ? kDelivered : kBackorder),
                       payment,
                       now});

  for (const TradeLineState* line : byProduct(order)) {
    if (line->status.value_or("") == kDenied) continue;
    // A refused line keeps its quantity and total and does not enter the buyer's stock; the
    // pending status is what acceptReturn looks for.
    if (refused.count(line->id)) {
      orders.setLine(line->id, line->quantity, lineTotal(*line, line->quantity), std::string(kPendingDenied), userId);
      continue;
    }
    stock.receive(order.orderedBy, order.branchId, line->productId, line->quantity, line->itemPriceCents, userId);
  }
}

// The order's status stays DELIVERED, so the condition that matters is the delivery status. It
// moves from backorder to returned, and a repeated request then fails instead of giving the same
// units back twice.
void OrderMoves::acceptReturn(const TradeOrderState& order) {
  changeStatus(
      order,
      {std::string(kDelivered), std::string(kDelivered), std::string(kBackorder), std::string(kReturned), {}, {}});
  for (const auto& line : order.lines) {
    if (line.status.value_or("") != kPendingDenied) continue;
    orders.setLine(line.id, line.quantity, 0, std::string(kDenied), userId);
    stock.giveBack(line.id, userId);
  }
}

// Accepting needs no stock work, since accept already took the units when the supplier answered.
// Declining gives them back line by line.
void OrderMoves::answerPartial(const TradeOrderState& order, std::string_view to) {
  changeStatus(order, {std::string(kPartiallyAccepted), std::string(to), {}, {}, {}, {}});
  if (to != kDeclined) return;
  for (const auto& line : order.lines) stock.giveBack(line.id, userId);
}

}  // namespace selvarinex::server
