// Orders between pharmacies and their suppliers: placing them, the two sides' lists, and the steps
// of their life cycle.

#include "server/http/event_messages.h"
#include "server/http/http_error.h"
#include "server/http/order_json.h"
#include "server/http/order_moves.h"
#include "server/http/order_place.h"
#include "server/http/order_steps.h"
#include "server/http/paging.h"
#include "server/http/routes.h"
#include "server/http/shop_zone.h"
#include "server/store/account_store.h"
#include "server/store/order_stock_store.h"
#include "server/store/order_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// Selected by the supplier's business alone, with no branch, and written as the supplier sees it,
// cost price and stock levels included.
void listIncomingOrders(Call& call) {
  const PageRequest page = pageRequest(call);
  call.replyJsonText(orderListAnswer(
      OrderStore(call.db(), call.now()).placedWith(call.caller().businessId, page.limit, page.before),
      OrderSide::Supplier));
}

// Narrowed to the caller's current branch as well as its business, the same pair seenOrder asks of
// the pharmacy. The customer's view blanks the supplier's own figures.
void listOwnOrders(Call& call) {
  const PageRequest page = pageRequest(call);
  call.replyJsonText(orderListAnswer(
      OrderStore(call.db(), call.now()).placedBy(call.caller().businessId, call.branchId(), page.limit, page.before),
      OrderSide::Customer));
}

// The order as one of its sides, with the roles that side acts with: the supplier, or the ordering
// branch of the pharmacy. Anyone else is told it is not there.
struct OrderSeen {
  // The state as read at the start of the request; the checks and the step that follow work from
  // this copy.
  TradeOrderState order;
  OrderSide side;
};

// The side follows from the caller's business, not from anything in the request. The roles are
// checked here because the routes that use this ask only for a signed-in caller, and which roles
// apply is not known until the side is.
OrderSeen seenOrder(Call& call, OrderStore& orders) {
  const Caller& caller = call.caller();
  auto order = orders.state(call.pathId());
  if (order && order->orderedTo == caller.businessId) {
    Access::anyRole(roles::kSupplierOrders).check(caller);
    return {std::move(*order), OrderSide::Supplier};
  }
  // Another branch of the same pharmacy does not count as a side and falls through to the 404.
  if (order && order->orderedBy == caller.businessId && order->branchId == call.branchId()) {
    Access::anyRole(roles::kPharmacyOrders).check(caller);
    return {std::move(*order), OrderSide::Customer};
  }
  // An order that does not exist and one that belongs to others get the same answer, so ids cannot
  // be probed for existence.
  throw HttpError::notFound("Order not found");
}

// Reads the order from the store again, so after a step the answer shows the new status, lines and
// payment, not the state the step began with.
void replyOrder(Call& call, Id orderId, OrderSide viewer) {
  const TradeOrderPage page = OrderStore(call.db(), call.now()).one(orderId);
  if (page.orders.empty()) throw HttpError::notFound("Order not found");
  call.reply(orderJson(page.orders.front(), page, viewer));
}

void showOrder(Call& call) {
  OrderStore orders(call.db(), call.now());
  const OrderSeen seen = seenOrder(call, orders);
  replyOrder(call, seen.order.id, seen.side);
}

// Moves an order one step on for either side. The body is read before the transaction opens; the
// state, the choice of step, the writes and the event all come inside it.
void changeOrder(Call& call) {
  const Json body = call.jsonBody();
  const JsonFields fields(body);
  fields.allowOnly({"order_status", "backorder", "partially_accepted"});
  const std::string to = fields.text("order_status", {40, false});
  // Names of the lists the body really carries, so that requestedStep can weigh them along with
  // the side, the present status and the status asked for.
  std::vector<std::string> lists;
  for (const char* key : {"backorder", "partially_accepted"})
    if (fields.present(key)) lists.emplace_back(key);

  Transaction transaction(call.db());
  OrderStore orders(call.db(), call.now());
  OrderStockStore stock(call.db(), call.now());
  const OrderSeen seen = seenOrder(call, orders);
  const OrderStep& step = requestedStep(seen.order, seen.side, to, lists);
  // The step was chosen from this same state. If another request has moved the order since, the
  // conditional status change inside take throws a 409.
  OrderMoves{orders, stock, call.caller().userId, call.now()}.take(step, seen.order, body);
  // Recorded before the commit, so the event and the move it tells of are stored together or not
  // at all.
  EventMessages(call.db(), call.now()).orderMoved(seen.order.id, seen.side);
  transaction.commit();
  // Comes after the commit, so a caller is not shown a change that could still be undone.
  replyOrder(call, seen.order.id, seen.side);
}

// Closes what deliver left open when the pharmacy refused lines. The checks run from who is
// asking, to what is asked, to whether the order stands where it can be done.
void acceptReturnedLines(Call& call) {
  Transaction transaction(call.db());
  OrderStore orders(call.db(), call.now());
  OrderStockStore stock(call.db(), call.now());
  const OrderSeen seen = seenOrder(call, orders);
  const std::string name = orderName(seen.order.id);
  if (seen.side != OrderSide::Supplier)
    throw HttpError::badRequest(name + ": only the supplier can take back the items returned to it");
  const std::string action = call.query("action");
  if (action != "accept") throw HttpError::badRequest("Unknown action \"" + action + "\"; the action is accept");
  // Both statuses matter: DELIVERED covers orders received whole too, and the backorder delivery
  // status marks those with refused lines. A missing delivery status reads as empty and is turned
  // away.
  if (seen.order.status != order_status::kDelivered ||
      seen.order.deliveryStatus.value_or("") != order_status::kBackorder)
    throw HttpError::conflict(name + " has no returned items waiting (it is " + seen.order.status +
                              (seen.order.deliveryStatus ? ", " + *seen.order.deliveryStatus : std::string()) + ")");
  OrderMoves{orders, stock, call.caller().userId, call.now()}.acceptReturn(seen.order);
  EventMessages(call.db(), call.now()).orderMoved(seen.order.id, seen.side);
  transaction.commit();
  replyOrder(call, seen.order.id, seen.side);
}

// The pharmacy's reply when the supplier changed the order. Until it comes, the units granted by
// the supplier stay taken from its stock.
void answerChangedOrder(Call& call) {
  Transaction transaction(call.db());
  OrderStore orders(call.db(), call.now());
  OrderStockStore stock(call.db(), call.now());
  const OrderSeen seen = seenOrder(call, orders);
  const std::string name = orderName(seen.order.id);
  if (seen.side != OrderSide::Customer)
    throw HttpError::badRequest(name + ": only the pharmacy that placed it can answer the supplier's changes");
  const std::string action = call.query("action");
  if (action != "accept" && action != "decline")
    throw HttpError::badRequest("Unknown action \"" + action + "\"; the actions are accept and decline");
  // Gives a clear message in the usual case; answerPartial makes the same condition part of its
  // write, which covers two answers arriving together.
  if (seen.order.status != order_status::kPartiallyAccepted)
    throw HttpError::conflict(name + " is " + seen.order.status + ", not PARTIALLY-ACCEPTED");
  // The action is one of two words by now, so whatever is not accept is decline.
  OrderMoves{orders, stock, call.caller().userId, call.now()}.answerPartial(
      seen.order, action == "accept" ? order_status::kAccepted : order_status::kDeclined);
  EventMessages(call.db(), call.now()).orderMoved(seen.order.id, seen.side);
  transaction.commit();
  replyOrder(call, seen.order.id, seen.side);
}

void placeOrder(Call& call) {
  const Caller& caller = call.caller();
  const Id branchId = call.branchId();
  // Faults in the body itself are found before a transaction is opened. The shop's offset is
  // passed along because the delivery date is judged by the shop's own day.
  const PlaceRequest request = readPlaceRequest(call.jsonBody(), call.now(), shopZone(call).utcOffsetMinutes);

  Transaction transaction(call.db());
  AccountStore accounts(call.db(), call.now());
  // Both businesses are needed: the supplier for its type and name, the buyer for the comparison
  // of test flags.
  const auto supplier = accounts.business(request.supplierId);
  const auto buyer = accounts.business(caller.businessId);
  if (!supplier || !buyer) throw HttpError::badRequest("There is no supplier " + std::to_string(request.supplierId));
  if (supplier->type != business_types::kDistributor)
    throw HttpError::badRequest(supplier->name + " is not a distributor; order from a distributor");
  // The flags must agree in either direction, so trial orders and real ones do not mix. The
  // supplier's flag picks the wording, since a mismatch means the buyer's is the opposite.
  if (supplier->test != buyer->test)
    throw HttpError::badRequest(supplier->test
                                    ? supplier->name + " is a test business; a real business cannot order from it"
                                    : "A test business cannot order from " + supplier->name);
  OrderStockStore stock(call.db(), call.now());
  NewTradeOrder order;
  // Throws on the first line or sum that does not hold, before anything of the order is written.
  order.lines = checkedAgainstOffers(request, stock, supplier->name);
  order.businessId = caller.businessId;
  order.branchId = branchId;
  order.supplierId = supplier->id;
  order.placedBy = caller.userId;
  // The name is stored as text on the order; when the account is not found the field keeps its
  // default and the order still goes through.
  if (const auto account = accounts.account(caller.userId))
    order.placedByName = account->user.firstName + " " + account->user.lastName;
  order.paymentAmountCents = request.paymentAmountCents;
  order.paymentMethod = request.paymentMethod;
  order.paymentRef = request.paymentRef;
  order.deliveryDate = request.deliveryDate;
  order.deliveryPeriod = request.deliveryPeriod;
  order.deliveryType = request.deliveryType;
  // Taken from the ordering branch's record; the request has no address field, and
  // readPlaceRequest refuses unknown keys.
  if (const auto branch = accounts.branch(branchId)) order.deliveryAddress = branch->address;
  const Id orderId = OrderStore(call.db(), call.now()).place(order);
  EventMessages(call.db(), call.now()).orderPlaced(orderId);
  transaction.commit();
  call.reply(Json{{"message", "Order placed"}, {"id", orderId}});
}
}  // namespace

void registerOrderRoutes(Routes& routes) {
  routes.api.get("/orders", Access::anyRole(roles::kSupplierOrders).suppliersOnly(), listIncomingOrders);
  routes.api.get("/orders/myorders", Access::anyRole(roles::kPharmacyOrders).pharmacyOnly(), listOwnOrders);
  // Placing belongs to the buying screen: its roles, and the managers the side panel sends there.
  routes.api.post("/orders/place", Access::anyRole(roles::kPlaceOrders).pharmacyOnly(), placeOrder);
  // The two sides share the numbered paths, so no single role or business type can guard them
  // here; each handler gets its check from seenOrder. The digits in the pattern keep "myorders"
  // from matching as an id.
  routes.api.get(R"(/orders/(\d+))", Access::signedIn(), showOrder);
  routes.api.put(R"(/orders/(\d+))", Access::signedIn(), changeOrder);
  routes.api.get(R"(/orders/(\d+)/backorder/?)", Access::signedIn(), acceptReturnedLines);
  routes.api.post(R"(/orders/partial/(\d+))", Access::signedIn(), answerChangedOrder);
}

}  // namespace selvarinex::server
