#pragma once
// The orders a list shows: the shared list and, under a status filter, the places of the orders that
// have that status. Switching filters over 100,000 orders copies no order.

#include "configuration/src/orders/order_list.h"
#include "configuration/src/orders/order_status.h"

#include <cstddef>
#include <vector>

class ShownOrders {
 public:
  ShownOrders() = default;
  // The orders of `list` whose "order_status" is exactly the text of `status`, in list order; every
  // order for `all` (so an unknown status is shown only there).
  ShownOrders(OrderList list, OrderStatus status);

  std::size_t size() const { return status_ == OrderStatus::all ? list_.size() : positions_.size(); }
  bool empty() const { return size() == 0; }
  const DataOrderItem& operator[](std::size_t row) const {
    return list_[status_ == OrderStatus::all ? row : positions_[row]];
  }
  OrderStatus status() const { return status_; }

  // The same list object under the same filter: nothing to redraw.
  bool sameAs(const ShownOrders& other) const { return list_.sameAs(other.list_) && status_ == other.status_; }

 private:
  OrderList list_;
  OrderStatus status_ = OrderStatus::all;
  std::vector<std::size_t> positions_;  // used under a filter only
};
