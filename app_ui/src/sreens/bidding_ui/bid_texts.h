#pragma once
// The texts every bidding screen shows alike: when a bid order was made, and an item's line (product,
// quantity asked for, number of bids).

#include "configuration/src/bidding/order_bid_item.h"
#include "configuration/src/json_read.h"

#include <QString>

// "createdDate" read as milliseconds since the epoch (a JSON number or a text of digits), in the long
// local date form; empty when it does not read so (an ISO date text, null).
QString bidCreatedDateText(const Json& createdDate);

// The product's name, trimmed, " • " and its brand in small grey letters, as rich text; empty for an
// item without a product.
QString bidItemTitleHtml(const OrderBidItem& item);

// "Quantity: 40", or empty when the item carries no quantity.
QString bidItemQuantityText(const OrderBidItem& item);

// "Bids: 3".
QString bidCountText(const OrderBidItem& item);
