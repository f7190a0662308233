#pragma once
// What the distributor's bidding service publishes: the bids it has placed and the active bid orders
// of every pharmacy. Each list is loading, the fetched list, or the error of a failed first fetch.

#include "configuration/src/bidding/bid_order_details_data.h"
#include "configuration/src/bidding/my_placed_bid_details_data.h"
#include "platform/async_value.h"

#include <QList>

#include <optional>

using PlacedBidList = QList<MyPlacedBidDetailsData>;
using BidOrderList = QList<BidOrderDetailsData>;

// The fields a copyWith replaces; the others keep their values.
struct BidChanges {
  std::optional<AsyncValue<PlacedBidList>> myPlacedBids{};
  std::optional<AsyncValue<BidOrderList>> allActiveBids{};
};

struct BidState {
  AsyncValue<PlacedBidList> myPlacedBids = AsyncValue<PlacedBidList>::loading();
  AsyncValue<BidOrderList> allActiveBids = AsyncValue<BidOrderList>::loading();

  // Both lists loading.
  static BidState loading() { return {}; }

  //   state.copyWith({.allActiveBids = AsyncValue<BidOrderList>::data(orders)})
  BidState copyWith(BidChanges changes) const {
    return BidState{changes.myPlacedBids ? std::move(*changes.myPlacedBids) : myPlacedBids,
                    changes.allActiveBids ? std::move(*changes.allActiveBids) : allActiveBids};
  }
};
