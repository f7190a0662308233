#pragma once

#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/http/order_json.h"
#include "server/store/database.h"
#include "server/store/low_stock_store.h"

namespace selvarinex::server {

// A stock line a till's offline sale sold after its expiry: what it sold and when the line expired.
struct SoldPastExpiry {
  Id stockId = 0;
  std::string productName;
  long long units = 0;
  long long expiryMs = 0;
};

// Leaves the message an event owes the business on its other side ("Order #12 accepted" /
// "Medisource Distributors accepted your order of 3 items"). Called inside the transaction of the
// change itself, after its writes, so an acknowledged change always has its message and a refused
// one never does. Texts are built here and nowhere else.
class EventMessages {
 public:
  EventMessages(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // A pharmacy placed an order: to the supplier.
  void orderPlaced(Id orderId);
  // `by` just moved the order on (a status change, a return taken back, an answer to changes): to
  // the other side, told from the order's state now. A supplier's acceptance may also leave its own
  // business a low-stock message.
  void orderMoved(Id orderId, OrderSide by);
  // A distributor placed or changed a bid: to the pharmacy that asked.
  void bidPlaced(Id bidId);
  // The pharmacy accepted a bid and so placed `orderId`: to the bidder.
  void bidAccepted(Id bidId, Id orderId);
  // A counter sale: to the selling business, for each line it took below its alert quantity.
  void stockLowAfterSale(Id saleId);
  // A till's late sale that sold more than a stock line held: to the selling business, one message per
  // line ("Sold offline beyond stock: 2 of Amoxil 500"), so someone counts the shelf.
  void soldBeyondStock(Id saleId);
  // A till's offline sale of expired stock lines, sold in `branchId`: to the selling business, one
  // message per line ("Sold offline past expiry: 2 of Zentel 400 MG"), so the line leaves the shelf.
  void soldPastExpiry(Id saleId, Id branchId, int utcOffsetMinutes, const std::vector<SoldPastExpiry>& lines);

 private:
  void stockLowAfterOrder(Id orderId);
  void lowStock(const std::vector<FallenStockLine>& lines);

  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
