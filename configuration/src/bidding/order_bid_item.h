#pragma once
// One product of a pharmacy's bid order: the quantity asked for and the distributors' bids on it.

#include "configuration/src/json_read.h"
#include "configuration/src/orders/data_order_model.h"

#include <optional>
#include <vector>

struct OrderBidItem {
  std::optional<QString> createdBy;
  Json createdDate, lastModifiedBy, lastModifiedDate;  // kept as received
  std::optional<qint64> id;
  std::optional<OrderItemProduct> product;
  std::optional<qint64> quantity;  // the quantity asked for
  // Each bid as received ("id", "amount", "accepted", "placed_by"); read one with
  // MyPlacedBidDetailsData::fromJson. Absent or null "bids" give none.
  std::vector<Json> bids;

  static OrderBidItem fromJson(const Json& json);
  // The product is not written back.
  Json toJson() const;

  qsizetype bidCount() const { return qsizetype(bids.size()); }
};
