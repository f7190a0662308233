#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/common/ids.h"
#include "server/store/bid_rows.h"

namespace selvarinex::server {

// A new bid order's items as the bid creation screen sends them: an array of 1 to 500 item objects,
// each asking for 1 or more units of a product; a product listed twice is asked for once with the
// units summed. 400 naming the item and the figure otherwise. Whether the products exist is the
// caller's check (it needs the catalogue).
struct BidOrderRequest {
  std::vector<NewBidItem> items;  // first appearance order
  std::vector<std::string> names;  // the name each item was sent with, for messages ("product 12" when none)
};
BidOrderRequest readBidOrderRequest(const nlohmann::ordered_json& body);

inline constexpr std::size_t kMostBidItems = 500;

// {"bid_item_id", "amount"}: the item and the offered unit price, read once the item's product is
// known so that a refusal can name it.
struct BidRequest {
  Id itemId = 0;
  nlohmann::ordered_json amount;
};
BidRequest readBidRequest(const nlohmann::ordered_json& body);
// The amount in cents: above 0, at most two decimals, within the highest amount.
long long bidAmountCents(const nlohmann::ordered_json& amount, const std::string& productName);

}  // namespace selvarinex::server
