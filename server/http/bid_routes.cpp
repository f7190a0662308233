// Reorder bidding: a pharmacy's branch asks for products, suppliers (distributors and manufacturers)
// offer unit prices, and the pharmacy accepts one offer per item, which places an order with that
// supplier.

#include "server/http/bid_acceptance.h"
#include "server/http/bid_json.h"
#include "server/http/bid_requests.h"
#include "server/http/event_messages.h"
#include "server/http/http_error.h"
#include "server/http/order_json.h"
#include "server/http/paging.h"
#include "server/http/routes.h"
#include "server/http/shop_zone.h"
#include "server/store/account_store.h"
#include "server/store/bid_store.h"
#include "server/store/order_stock_store.h"
#include "server/store/order_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// Reads the business afresh for the call, so its name and test flag are the stored ones. A caller
// whose business is not found is refused as forbidden.
BusinessRow callerBusiness(Call& call) {
  auto business = AccountStore(call.db(), call.now()).business(call.caller().businessId);
  if (!business) throw HttpError::forbidden();
  return std::move(*business);
}

// Reads the bid order back from the store, so the answer shows what was saved, with names and
// audit fields filled in. It passes no sealedFrom and so shows every amount: use it only for the
// pharmacy that owns the bid order.
void replyBidOrder(Call& call, Id bidOrderId) {
  const BidOrderPage page = BidStore(call.db(), call.now()).oneOrder(bidOrderId);
  if (page.orders.empty()) throw HttpError::notFound("Bid order #" + std::to_string(bidOrderId) + " not found");
  call.reply(bidOrderJson(page.orders.front(), page));
}

void listReorderProducts(Call& call) {
  // Leaving the parameter out is the same as "true"; any other value, "false" included, is
  // refused.
  if (const auto aggregate = call.optionalQuery("aggregate"); aggregate && *aggregate != "true")
    throw HttpError::badRequest("Reorder proposals come one per product: \"aggregate\" must be true, not \"" +
                                checkedText("aggregate", *aggregate, {40, true}) + "\"");
  call.replyJsonText(
      reorderListAnswer(BidStore(call.db(), call.now()).reorder(call.caller().businessId, call.branchId())));
}

void placeBidOrder(Call& call) {
  const Id branchId = call.branchId();
  // The body is read and checked before the transaction opens, so a malformed request never starts
  // one.
  const BidOrderRequest request = readBidOrderRequest(call.jsonBody());
  Transaction transaction(call.db());
  BidStore bids(call.db(), call.now());
  std::vector<Id> products;
  for (const auto& item : request.items) products.push_back(item.productId);
  // Checked before anything is written; only the first unknown product is reported.
  if (const auto unknown = bids.unknownProducts(products); !unknown.empty()) {
    // Finds the item to take the sent name from. The loop has no end test: it relies on
    // unknownProducts giving back only ids that it was handed, all of which come from
    // request.items.
    std::size_t at = 0;
    while (request.items[at].productId != unknown.front()) ++at;
    throw HttpError::badRequest(request.names[at] + " (product " + std::to_string(unknown.front()) +
                                ") is not in the catalogue");
  }
  const Id bidOrderId = bids.placeOrder(call.caller().businessId, branchId, request.items, call.caller().userId);
  // Must come before the reply, which then reads committed data.
  transaction.commit();
  replyBidOrder(call, bidOrderId);
}

void listOwnBidOrders(Call& call) {
  const PageRequest page = pageRequest(call);
  // No sealedFrom is given, so the pharmacy sees the price of every bid on its own items.
  call.replyJsonText(bidOrderListAnswer(
      BidStore(call.db(), call.now()).ofBranch(call.caller().businessId, call.branchId(), page.limit, page.before)));
}

void listActiveBidOrders(Call& call) {
  const PageRequest page = pageRequest(call);
  // Test businesses are a sandbox: a test supplier sees test pharmacies' bid orders only, a real one
  // real ones only.
  const bool test = callerBusiness(call).test;
  // Passing the caller's business as sealedFrom blanks the amounts of rival bids while keeping its
  // own.
  call.replyJsonText(bidOrderListAnswer(BidStore(call.db(), call.now()).active(test, page.limit, page.before),
                                        call.caller().businessId));
}

void listOwnBids(Call& call) {
  const PageRequest page = pageRequest(call);
  // Limited to the caller's own bids, which is why placedBidListAnswer can show all their amounts.
  const PlacedBidPage bids = BidStore(call.db(), call.now()).placedBy(call.caller().businessId, page.limit, page.before);
  call.replyJsonText(placedBidListAnswer(bids));
}

void placeBid(Call& call) {
  const Caller& caller = call.caller();
  const BidRequest request = readBidRequest(call.jsonBody());

  // Opened before the item is read, so that the checks, the bid and its event belong to one
  // transaction. Every refusal below throws before the commit.
  Transaction transaction(call.db());
  BidStore bids(call.db(), call.now());
  const auto item = bids.item(request.itemId);
  if (!item) throw HttpError::notFound("Bid item #" + std::to_string(request.itemId) + " not found");
  const std::string& product = item->productName;
  AccountStore accounts(call.db(), call.now());
  const auto pharmacy = accounts.business(item->pharmacyId);
  const BusinessRow bidder = callerBusiness(call);
  // As with orders, a test business and a real one never trade.
  if (!pharmacy || pharmacy->test != bidder.test)
    throw HttpError::badRequest(bidder.test ? "A test business cannot bid on a real pharmacy's bid order"
                                            : "The bid order of " + (pharmacy ? pharmacy->name : "this pharmacy") +
                                                  " is a test business's; a real business cannot bid on it");
  // The item's state is judged before the price, so a bid on a closed bid order gets a conflict
  // even when its amount is malformed too.
  if (item->orderStatus != bid_status::kActive)
    throw HttpError::conflict("Bid order #" + std::to_string(item->bidOrderId) + " is " + item->orderStatus +
                              "; it takes no more bids on " + product);
  if (item->acceptedBidId)
    throw HttpError::conflict(product + " in bid order #" + std::to_string(item->bidOrderId) +
                              " already has an accepted bid");
  // Waits until here because its messages name the product, which is known only once the item is
  // loaded.
  const long long cents = bidAmountCents(request.amount, product);
  // The order an acceptance places draws on one of the bidder's lines of the product.
  if (!OrderStockStore(call.db(), call.now()).offer(caller.businessId, item->productId))
    throw HttpError::badRequest(bidder.name + " has no " + product + " in stock to bid with");
  // The checks above used the item as it was first read. This asks again right before saving,
  // since an acceptance or a close may have come in between, and it must stay ahead of saveBid.
  if (!bids.holdOpenItem(item->id))
    throw HttpError::conflict(product + " in bid order #" + std::to_string(item->bidOrderId) +
                              " has just had a bid accepted or its bid order closed");
  const Id bidId = bids.saveBid(item->id, caller.businessId, cents, caller.userId);
  // Uses the same connection before the commit, so what it writes there is kept or dropped
  // together with the bid.
  EventMessages(call.db(), call.now()).bidPlaced(bidId);
  transaction.commit();

  const PlacedBidPage placed = BidStore(call.db(), call.now()).oneBid(bidId);
  // The bid is committed by now, so if it cannot be read back the answer is its bare id and not an
  // error that would invite a second try.
  call.reply(placed.bids.empty() ? Json{{"id", bidId}} : placedBidJson(placed.bids.front(), placed));
}

void acceptOneBid(Call& call) {
  const Id branchId = call.branchId();
  // Decides the delivery date. At +180 minutes, 22:30 UTC on 4 January is already 5 January in the
  // shop, so the order is due on "2026-1-6".
  const int offset = shopZone(call).utcOffsetMinutes;
  // acceptBid claims the item before it checks the test flags and the stock. A refusal at those
  // later steps must leave the claim uncommitted, so the transaction has to be open before the
  // call.
  Transaction transaction(call.db());
  const Id orderId = acceptBid(call.db(), call.now(), call.caller(), branchId, call.pathId(), offset);
  EventMessages(call.db(), call.now()).bidAccepted(call.pathId(), orderId);
  transaction.commit();
  const TradeOrderPage page = OrderStore(call.db(), call.now()).one(orderId);
  if (page.orders.empty()) throw HttpError::notFound("Order not found");
  // The pharmacy is the buyer in this order, so it gets the customer's view of it.
  call.reply(orderJson(page.orders.front(), page, OrderSide::Customer));
}

void closeBidOrder(Call& call) {
  const Id bidOrderId = call.pathId();
  const Id branchId = call.branchId();
  Transaction transaction(call.db());
  BidStore bids(call.db(), call.now());
  const auto head = bids.head(bidOrderId);
  // A bid order of another business or branch gets the same answer as one that does not exist, so
  // the reply does not reveal that it is there.
  if (!head || head->businessId != call.caller().businessId || head->branchId != branchId)
    throw HttpError::notFound("Bid order #" + std::to_string(bidOrderId) + " not found");
  // A false result is answered as a conflict, so closing twice does not look like a second
  // success.
  if (!bids.close(bidOrderId, call.caller().userId))
    throw HttpError::conflict("Bid order #" + std::to_string(bidOrderId) + " is already CLOSED");
  transaction.commit();
  replyBidOrder(call, bidOrderId);
}
}  // namespace

void registerBidRoutes(Routes& routes) {
  // The handlers do not test the kind of business themselves, so a new pharmacy or supplier route
  // has to be registered with the matching access.
  const Access pharmacy = Access::anyRole(roles::kBids).pharmacyOnly(
      "Bid orders are placed by pharmacies; a supplier bids on them under Bidding");
  const Access supplier = Access::anyRole(roles::kSupplierBids)
                              .suppliersOnly("Bid orders are answered by suppliers; a pharmacy places its own "
                                             "under Buy, My Bids");
  routes.api.get("/bidding/getReOrderProducts", pharmacy, listReorderProducts);
  routes.api.post("/bidding/placeBidOrder", pharmacy, placeBidOrder);
  routes.api.get("/bidding/getMyBidOrders", pharmacy, listOwnBidOrders);
  // The captured digits are the id that the handler reads with call.pathId(); this route takes a
  // bid's id, while the close route takes a bid order's.
  routes.api.post(R"(/bidding/acceptBid/(\d+))", pharmacy, acceptOneBid);
  routes.api.post(R"(/bidding/close/(\d+))", pharmacy, closeBidOrder);
  routes.api.get("/bidding/active", supplier, listActiveBidOrders);
  routes.api.get("/bidding/getMyBids", supplier, listOwnBids);
  routes.api.post("/bidding/placeBid", supplier, placeBid);
}

}  // namespace selvarinex::server
