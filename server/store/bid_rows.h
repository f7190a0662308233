#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/account_rows.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

namespace bid_status {
inline constexpr const char* kActive = "ACTIVE";
inline constexpr const char* kClosed = "CLOSED";
}  // namespace bid_status

// One item of a new bid order: a catalogue product and the units asked for.
struct NewBidItem {
  Id productId = 0;
  long long quantity = 0;
};

// The bookkeeping of a bidding record as the application reads it: who wrote it by name.
struct NamedAudit {
  std::optional<std::string> createdBy;
  long long createdAt = 0;
  std::optional<std::string> modifiedBy;
  long long modifiedAt = 0;
};

struct BidRow {
  Id id = 0;
  Id itemId = 0;
  Id distributorId = 0;
  long long amountCents = 0;  // the offered unit price
  bool accepted = false;
  NamedAudit audit;
};

struct BidItemRow {
  Id id = 0;
  Id bidOrderId = 0;
  long long quantity = 0;
  ProductRow product;
  NamedAudit audit;
  std::vector<BidRow> bids;  // oldest first
};

struct BidOrderRow {
  Id id = 0;
  Id businessId = 0;  // the pharmacy
  Id branchId = 0;
  std::string status;
  NamedAudit audit;
  std::vector<BidItemRow> items;  // in the order they were asked for
};

// A page of bid orders, newest first, with every business they name (pharmacies and bidders), each
// read once for the whole page.
struct BidOrderPage {
  std::vector<BidOrderRow> orders;
  std::map<Id, BusinessRow> businesses;
};

// A distributor's bids, newest first, each with the item it is on (without the item's other bids).
struct PlacedBidRow {
  BidRow bid;
  BidItemRow item;
};

struct PlacedBidPage {
  std::vector<PlacedBidRow> bids;
  std::map<Id, BusinessRow> businesses;
};

// One product a branch runs short of: the units of its unexpired live lines against the highest
// alert and desired quantities set on those lines.
struct ReorderRow {
  ProductRow product;
  long long held = 0;
  std::optional<long long> alertQuantity;
  std::optional<long long> desiredQuantity;
};

// An item as bidding and acceptance check it, with its bid order and the product's name.
struct BidItemState {
  Id id = 0;
  Id bidOrderId = 0;
  Id pharmacyId = 0;
  Id branchId = 0;
  std::string orderStatus;
  std::optional<Id> acceptedBidId;
  Id productId = 0;
  std::string productName;
  long long quantity = 0;
};

struct BidState {
  Id id = 0;
  Id distributorId = 0;
  long long amountCents = 0;
  BidItemState item;
};

struct BidOrderHead {
  Id id = 0;
  Id businessId = 0;
  Id branchId = 0;
  std::string status;
};

}  // namespace selvarinex::server
