#include "server/http/bid_acceptance.h"

#include <cstdio>
#include <string>

#include "server/common/clock.h"
#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/http_error.h"
#include "server/store/account_store.h"
#include "server/store/bid_store.h"
#include "server/store/order_stock_store.h"
#include "server/store/order_store.h"

namespace selvarinex::server {

namespace {
// "2026-1-5": the shop's day, as the checkout writes a delivery date.
std::string bidDeliveryDay(long long instantMs, int utcOffsetMinutes) {
  const std::string local = localDateTime(instantMs, utcOffsetMinutes);  // YYYY-MM-DDTHH:MM:SS
  return local.substr(0, 4) + "-" + std::to_string(std::stoi(local.substr(5, 2))) + "-" +
         std::to_string(std::stoi(local.substr(8, 2)));
}
}  // namespace

Id acceptBid(Connection& connection, long long nowMs, const Caller& caller, Id branchId, Id bidId,
             int utcOffsetMinutes) {
  BidStore bids(connection, nowMs);
  const auto bid = bids.bid(bidId);
  if (!bid || bid->item.pharmacyId != caller.businessId || bid->item.branchId != branchId)
    throw HttpError::notFound("Bid #" + std::to_string(bidId) + " not found");
  const BidItemState& item = bid->item;
  const std::string& product = item.productName;
  if (item.orderStatus != bid_status::kActive)
    throw HttpError::conflict("Bid order #" + std::to_string(item.bidOrderId) + " is " + item.orderStatus +
                              "; its bids can no longer be accepted");
  if (item.acceptedBidId)
    throw HttpError::conflict(*item.acceptedBidId == bid->id
                                  ? "The bid #" + std::to_string(bid->id) + " on " + product + " is already accepted"
                                  : product + " already has an accepted bid (#" +
                                        std::to_string(*item.acceptedBidId) + ")");
  if (!bids.claimItem(item.id, bid->id, caller.userId))
    throw HttpError::conflict(product + " has just had another bid accepted");

  AccountStore accounts(connection, nowMs);
  const auto supplier = accounts.business(bid->distributorId);
  const auto pharmacy = accounts.business(item.pharmacyId);
  const std::string supplierName = supplier ? supplier->name : "The supplier";
  // As with orders, a test business and a real one never trade, whatever was bid before either changed.
  if (!supplier || !pharmacy || supplier->test != pharmacy->test)
    throw HttpError::badRequest(supplier && supplier->test
                                    ? supplierName + " is a test business; a real pharmacy cannot accept its bid"
                                    : "A test pharmacy cannot accept the bid of " + supplierName + ", a real business");
  // The order this places is answered from the supplier's main branch: without the units there now,
  // its answer would be refused later, after the pharmacy stopped looking for other bids.
  const auto offer = OrderStockStore(connection, nowMs).offer(bid->distributorId, item.productId);
  const long long held = offer ? offer->availableUnits : 0;
  if (held < item.quantity)
    throw HttpError::badRequest(supplierName + " holds " + std::to_string(held) + " of " + product + " now, not " +
                                std::to_string(item.quantity));

  NewTradeOrder order;
  order.businessId = item.pharmacyId;
  order.branchId = item.branchId;
  order.supplierId = bid->distributorId;
  order.placedBy = caller.userId;
  if (const auto account = accounts.account(caller.userId))
    order.placedByName = account->user.firstName + " " + account->user.lastName;
  const long long total = bid->amountCents * item.quantity;  // both bounded: far inside 64 bits
  order.lines.push_back({offer->stockId, item.productId, item.quantity, bid->amountCents, 0, total});
  order.paymentAmountCents = total;
  order.paymentMethod = "CEDIT";
  // As long as the checkout's references, and telling which bid the order came from.
  char reference[32];
  std::snprintf(reference, sizeof reference, "bid_%013lld", static_cast<long long>(bid->id));
  order.paymentRef = reference;
  order.deliveryDate = bidDeliveryDay(nowMs + kDayMs, utcOffsetMinutes);
  order.deliveryPeriod = "MORNING";
  order.deliveryType = "INTERNAL";
  if (const auto branch = accounts.branch(item.branchId)) order.deliveryAddress = branch->address;
  const Id orderId = OrderStore(connection, nowMs).place(order);

  bids.markAccepted(bid->id, orderId, caller.userId);
  bids.close(item.bidOrderId, caller.userId, true);
  return orderId;
}

}  // namespace selvarinex::server
