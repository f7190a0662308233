/*
 * Builds the filtered view once, in the constructor, as ascending positions that later row lookups
 * go through without searching again.
 */
#include "app_ui/src/sreens/orders_ui/shown_orders.h"

ShownOrders::ShownOrders(OrderList list, OrderStatus status) : list_(std::move(list)), status_(status) {
  if (status_ == OrderStatus::all) return;
  const QString text = orderStatusText(status_);
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const auto& orderStatus = list_[i].orderStatus;
    if (orderStatus && *orderStatus == text) positions_.push_back(i);
  }
}
