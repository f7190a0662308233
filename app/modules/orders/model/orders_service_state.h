#pragma once
// The orders of the signed-in business: loading, the fetched orders (newest first), or the error of
// a failed fetch.

#include "configuration/src/orders/order_list.h"
#include "platform/async_value.h"

struct OrderService {
  AsyncValue<OrderList> orders = AsyncValue<OrderList>::loading();

  static OrderService loading() { return {}; }
  OrderService copyWith(AsyncValue<OrderList> value) const { return OrderService{std::move(value)}; }
};
