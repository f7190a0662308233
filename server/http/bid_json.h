#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/common/ids.h"
#include "server/store/bid_rows.h"

namespace selvarinex::server {

// The bidding records as the application reads them: "createdBy" and "lastModifiedBy" the writers'
// names, instants epoch ms, amounts numbers with a fraction, "business" the pharmacy's business
// record, each bid with its bidder as an order party ("placed_by").
//
// Bids are sealed between rivals: with `sealedFrom` set (a distributor reading), the amounts of
// other distributors' bids are null; the pharmacy that asked sees them all.
nlohmann::ordered_json bidOrderJson(const BidOrderRow& order, const BidOrderPage& page,
                                    std::optional<Id> sealedFrom = std::nullopt);
nlohmann::ordered_json placedBidJson(const PlacedBidRow& placed, const PlacedBidPage& page);
nlohmann::ordered_json reorderJson(const ReorderRow& entry);

// The list answers of the same records, with the same bytes; each business is written once.
std::string bidOrderListAnswer(const BidOrderPage& page, std::optional<Id> sealedFrom = std::nullopt);
std::string placedBidListAnswer(const PlacedBidPage& page);
std::string reorderListAnswer(const std::vector<ReorderRow>& entries);

}  // namespace selvarinex::server
