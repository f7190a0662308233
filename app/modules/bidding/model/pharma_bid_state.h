#pragma once
// What the pharmacy's bidding service publishes: its bid orders and the products the backend proposes
// for restocking. Each list is loading, the fetched list, or the error of a failed first fetch.

#include "app/modules/bidding/model/bid_state.h"
#include "configuration/src/bidding/pharma_bid_item_data.h"
#include "platform/async_value.h"

#include <QList>

#include <optional>

using ReorderProposalList = QList<PharmaBidItemData>;

// The fields a copyWith replaces; the others keep their values.
struct PharmaBidChanges {
  std::optional<AsyncValue<BidOrderList>> myBidOrders{};
  std::optional<AsyncValue<ReorderProposalList>> forReorder{};
};

struct PharmaBidState {
  AsyncValue<BidOrderList> myBidOrders = AsyncValue<BidOrderList>::loading();
  AsyncValue<ReorderProposalList> forReorder = AsyncValue<ReorderProposalList>::loading();

  // Both lists loading.
  static PharmaBidState loading() { return {}; }

  //   state.copyWith({.forReorder = AsyncValue<ReorderProposalList>::data(proposals)})
  PharmaBidState copyWith(PharmaBidChanges changes) const {
    return PharmaBidState{changes.myBidOrders ? std::move(*changes.myBidOrders) : myBidOrders,
                          changes.forReorder ? std::move(*changes.forReorder) : forReorder};
  }
};
