#pragma once

#include <optional>
#include <vector>

#include "server/common/ids.h"
#include "server/store/bid_rows.h"
#include "server/store/database.h"

namespace selvarinex::server {

// Bid orders, their items and the distributors' bids on them. Pages cost a fixed number of queries
// however many orders, items and bids they hold.
class BidStore {
 public:
  BidStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // Records an ACTIVE bid order of the branch with its items, in the order given.
  Id placeOrder(Id businessId, Id branchId, const std::vector<NewBidItem>& items, Id placedBy);

  // Newest first, older than `before` when given: a branch's bid orders, and the ACTIVE ones of
  // every pharmacy on the viewer's side of the test sandbox (test pharmacies' only when `test`,
  // real ones' only otherwise). Bids show only between businesses on the same side.
  BidOrderPage ofBranch(Id businessId, Id branchId, long long limit, std::optional<Id> before);
  BidOrderPage active(bool test, long long limit, std::optional<Id> before);
  PlacedBidPage placedBy(Id distributorId, long long limit, std::optional<Id> before);
  // One bid order, one bid, as the pages hold them (empty when there is none).
  BidOrderPage oneOrder(Id bidOrderId);
  PlacedBidPage oneBid(Id bidId);

  // The branch's products below their alert or desired quantity, one per product, by name.
  std::vector<ReorderRow> reorder(Id businessId, Id branchId);

  // Which of the ids name no catalogue product.
  std::vector<Id> unknownProducts(const std::vector<Id>& productIds);

  std::optional<BidItemState> item(Id itemId);
  std::optional<BidState> bid(Id bidId);
  std::optional<BidOrderHead> head(Id bidOrderId);
  // Whether the distributor already bids on the item.
  std::optional<Id> bidOf(Id itemId, Id distributorId);

  // Holds the item for this transaction while it is still open (no accepted bid, its bid order
  // ACTIVE); false, changing nothing, otherwise. A bid written after it cannot race an acceptance.
  bool holdOpenItem(Id itemId);
  // The distributor's bid on the item, new or with its amount changed.
  Id saveBid(Id itemId, Id distributorId, long long amountCents, Id placedBy);

  // Gives the item its accepted bid, only while it has none: false when another acceptance won.
  bool claimItem(Id itemId, Id bidId, Id acceptedBy);
  void markAccepted(Id bidId, Id orderId, Id acceptedBy);
  // ACTIVE -> CLOSED; false when it was not ACTIVE. `onlyWhenAllAccepted` closes it only once every
  // item has its accepted bid.
  bool close(Id bidOrderId, Id closedBy, bool onlyWhenAllAccepted = false);

 private:
  // `pageIds` selects the ids of the page, `filter` the bids, with the `values` bound in order.
  BidOrderPage load(const std::string& pageIds, const std::vector<long long>& values);
  PlacedBidPage loadBids(const std::string& filter, const std::vector<long long>& values);

  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
