#pragma once
// What a distributor needs to know about the bids already on an item before it bids: its own bid
// (the one placed by its business) and whether the pharmacy has accepted one.

#include "configuration/src/bidding/my_placed_bid_details_data.h"
#include "configuration/src/bidding/order_bid_item.h"

#include <optional>

// The bid on `item` placed by `business`; none without a business or such a bid. A bid that does not
// read as a bid is passed over.
std::optional<MyPlacedBidDetailsData> bidPlacedBy(const OrderBidItem& item, std::optional<qint64> business);

// True once a bid on the item has been accepted: the backend takes no more bids on it.
bool hasAcceptedBid(const OrderBidItem& item);
