/*
 * Writes the messages that tell a business what happened to its orders, bids and stock. Apart from
 * the expired lines, which the caller hands over, the methods take ids and read the details back
 * through stores on the shared connection, so a change must be written before its method is called
 * or the message tells the old state. Order events meet in orderMoved, which picks the wording by
 * side and status. Both low-stock paths end in lowStock.
 */
#include "server/http/event_messages.h"

#include <algorithm>
#include <string>

#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/order_steps.h"
#include "server/store/account_store.h"
#include "server/store/bid_store.h"
#include "server/store/low_stock_store.h"
#include "server/store/message_store.h"
#include "server/store/order_store.h"
#include "server/store/sale_store.h"

namespace selvarinex::server {

namespace {
using namespace order_status;

// Only a count of 1 is singular: 0 reads "0 items".
std::string items(long long count) { return std::to_string(count) + (count == 1 ? " item" : " items"); }

// The supplier's step as the pharmacy reads it: the title's last words and the verb of the text.
struct SupplierWords {
  // Compared with the order's status after the move; a status without a row gives the pharmacy no
  // message from this table.
  std::string_view status;
  // Follows the order's name, so it must read on from it, as in "Order #12 shipped".
  std::string_view title;
  // Stands between the supplier's name and the item count, so it must end where "3 items" can
  // follow.
  std::string_view text;
};
constexpr SupplierWords kSupplierSteps[] = {
    {kAccepted, "accepted", "accepted your order of"},
    {kPartiallyAccepted, "partly accepted", "partly accepted your order of"},
    {kDeclined, "declined", "declined your order of"},
    {kPreparing, "being prepared", "is preparing your order of"},
    {kShipped, "shipped", "shipped your order of"},
};

// A line that has no status is compared as empty text.
long long linesWith(const TradeOrderState& order, std::string_view status) {
  return std::count_if(order.lines.begin(), order.lines.end(),
                       [&](const auto& line) { return line.status.value_or("") == status; });
}

// What the supplier is told when the pharmacy moved the order on.
std::optional<MessageText> toSupplier(const TradeOrderState& order, const std::string& pharmacy) {
  const std::string name = orderName(order.id);
  // Counts order lines and not units: two lines of 50 units each read "2 items".
  const std::string ordered = items(static_cast<long long>(order.lines.size()));
  // A newly placed order arrives here too, because orderPlaced reports it as a move by the
  // customer's side.
  if (order.status == kPending) return MessageText{name + " placed", pharmacy + " placed an order of " + ordered + " with you"};
  if (order.status == kDelivered) {
    // Lines with kPendingDenied are the returned ones, and they stay in the order's total: three
    // lines with one returned read "its order of 3 items and returned 1 item".
    const long long returned = linesWith(order, kPendingDenied);
    if (returned == 0)
      return MessageText{name + " delivered", pharmacy + " took delivery of its order of " + ordered};
    return MessageText{name + " delivered with returns", pharmacy + " took delivery of its order of " + ordered +
                                                              " and returned " + items(returned)};
  }
  // The pharmacy's answer to a partly accepted order.
  if (order.status == kAccepted)
    return MessageText{name + " changes accepted", pharmacy + " accepted your changes to its order of " + ordered};
  if (order.status == kDeclined)
    return MessageText{name + " changes declined", pharmacy + " declined your changes to its order of " + ordered};
  // Other statuses owe the supplier nothing, and orderMoved then adds no message.
  return std::nullopt;
}

// What the pharmacy is told when the supplier moved the order on.
std::optional<MessageText> toPharmacy(const TradeOrderState& order, const std::string& supplier) {
  const std::string name = orderName(order.id);
  // A return taken back leaves the order at kDelivered, so only deliveryStatus tells it apart. The
  // table has no row for kDelivered, so an order delivered without that mark gives no message.
  if (order.status == kDelivered && order.deliveryStatus.value_or("") == kReturned)
    return MessageText{name + " return accepted", supplier + " took back the items you returned"};
  for (const auto& step : kSupplierSteps)
    if (order.status == step.status)
      return MessageText{name + " " + std::string(step.title),
                         supplier + " " + std::string(step.text) + " " +
                             items(static_cast<long long>(order.lines.size()))};
  return std::nullopt;
}

std::string businessName(Connection& connection, long long now, Id businessId) {
  const auto business = AccountStore(connection, now).business(businessId);
  // A business that is not found is still named, for example "Business #7", so the message can be
  // written all the same.
  return business ? business->name : "Business #" + std::to_string(businessId);
}
}  // namespace

void EventMessages::orderPlaced(Id orderId) { orderMoved(orderId, OrderSide::Customer); }

void EventMessages::orderMoved(Id orderId, OrderSide by) {
  const auto order = OrderStore(connection_, now_).state(orderId);
  // An unknown order leaves no message and raises no error; the bid methods treat an unknown bid
  // the same way.
  if (!order) return;
  const bool bySupplier = by == OrderSide::Supplier;
  // The side that moved the order is named in the text, and the other side receives it. For a move
  // by the supplier, orderedTo is the actor and orderedBy the recipient.
  const Id actor = bySupplier ? order->orderedTo : order->orderedBy;
  const Id recipient = bySupplier ? order->orderedBy : order->orderedTo;
  const std::string actorName = businessName(connection_, now_, actor);
  const auto text = bySupplier ? toPharmacy(*order, actorName) : toSupplier(*order, actorName);
  if (text) MessageStore(connection_, now_).add(recipient, *text);
  // Only the two accepting statuses lead to the low-stock check; declining, preparing and shipping
  // skip it. Its messages go to the business of each fallen line, not to recipient.
  if (bySupplier && (order->status == kAccepted || order->status == kPartiallyAccepted)) stockLowAfterOrder(orderId);
}

void EventMessages::bidPlaced(Id bidId) {
  const auto bid = BidStore(connection_, now_).bid(bidId);
  if (!bid) return;
  const BidItemState& item = bid->item;
  // The pharmacy receives this and the distributor is named; bidAccepted swaps the two roles. In
  // both, amountCents is told as the price of one unit and is not multiplied by the quantity.
  MessageStore(connection_, now_)
      .add(item.pharmacyId, {"Bid on " + item.productName,
                             businessName(connection_, now_, bid->distributorId) + " offers " +
                                 std::to_string(item.quantity) + " " + item.productName + " at " +
                                 shillings(bid->amountCents) + " a unit (bid order #" +
                                 std::to_string(item.bidOrderId) + ")"});
}

void EventMessages::bidAccepted(Id bidId, Id orderId) {
  const auto bid = BidStore(connection_, now_).bid(bidId);
  if (!bid) return;
  const BidItemState& item = bid->item;
  MessageStore(connection_, now_)
      .add(bid->distributorId, {"Bid accepted: " + item.productName,
                                businessName(connection_, now_, item.pharmacyId) + " accepted your bid of " +
                                    shillings(bid->amountCents) + " a unit for " + std::to_string(item.quantity) +
                                    " " + item.productName + "; it placed " + orderName(orderId) + " with you"});
}

void EventMessages::stockLowAfterSale(Id saleId) { lowStock(LowStockStore(connection_).fallenBySale(saleId)); }

void EventMessages::soldBeyondStock(Id saleId) {
  MessageStore messages(connection_, now_);
  // Here units is the part sold beyond the stock, not all that the line sold. A sale without
  // shortfalls adds nothing.
  for (const auto& line : SaleStore(connection_, now_).shortfalls(saleId)) {
    const std::string units = std::to_string(line.units) + " of " + line.productName;
    messages.add(line.businessId, {"Sold offline beyond stock: " + units,
                                   "Sale #" + std::to_string(saleId) + " at " + line.branchName +
                                       " was made offline and sold " + units +
                                       " more than the stock held; the stock now shows 0. Count the shelf and "
                                       "correct the stock."});
  }
}

void EventMessages::soldPastExpiry(Id saleId, Id branchId, int utcOffsetMinutes,
                                   const std::vector<SoldPastExpiry>& lines) {
  // The branch supplies both the receiving business and the name in the text, so an unknown branch
  // drops the messages for all the lines.
  const auto branch = AccountStore(connection_, now_).branch(branchId);
  if (!branch) return;
  MessageStore messages(connection_, now_);
  for (const auto& line : lines) {
    // Unlike in soldBeyondStock, this is the amount the sale took from the expired line, as the
    // caller counted it.
    const std::string units = std::to_string(line.units) + " of " + line.productName;
    messages.add(branch->businessId, {"Sold offline past expiry: " + units,
                                      "Sale #" + std::to_string(saleId) + " at " + branch->name +
                                          " was made offline and sold " + units + ", which expired on " +
                                          localDayText(line.expiryMs, utcOffsetMinutes) +
                                          ". Take the expired stock off the shelf."});
  }
}

void EventMessages::stockLowAfterOrder(Id orderId) { lowStock(LowStockStore(connection_).fallenByOrder(orderId)); }

// One message for each line, sent to that line's own business; an empty list, when nothing fell,
// adds none.
void EventMessages::lowStock(const std::vector<FallenStockLine>& lines) {
  MessageStore messages(connection_, now_);
  for (const auto& line : lines)
    messages.add(line.businessId, {"Low stock: " + line.productName,
                                   "Only " + std::to_string(line.quantity) + " of " + line.productName + " left at " +
                                       line.branchName + ", below the alert quantity of " +
                                       std::to_string(line.alertQuantity)});
}

}  // namespace selvarinex::server
