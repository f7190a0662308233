#include "app_ui/src/sreens/bidding_ui/place_bid_item_bids.h"

#include <functional>

namespace {
// Each bid of the item that reads as one, until `stop` says so.
void forEachBid(const OrderBidItem& item, const std::function<bool(const MyPlacedBidDetailsData&)>& stop) {
  for (const Json& json : item.bids) {
    if (!json.is_object()) continue;
    try {
      if (stop(MyPlacedBidDetailsData::fromJson(json))) return;
    } catch (const std::exception&) {
      // Another shape of bid says nothing about who placed it; the count still includes it.
    }
  }
}
}  // namespace

std::optional<MyPlacedBidDetailsData> bidPlacedBy(const OrderBidItem& item, std::optional<qint64> business) {
  std::optional<MyPlacedBidDetailsData> found;
  if (!business) return found;
  forEachBid(item, [&](const MyPlacedBidDetailsData& bid) {
    if (bid.placedBy && bid.placedBy->id == business) found = bid;
    return found.has_value();
  });
  return found;
}

bool hasAcceptedBid(const OrderBidItem& item) {
  bool accepted = false;
  forEachBid(item, [&](const MyPlacedBidDetailsData& bid) {
    accepted = bid.accepted.value_or(false);
    return accepted;
  });
  return accepted;
}
