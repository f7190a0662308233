#pragma once
// The sales history: loading until the first answer, then the branch's sales (oldest first), or the
// error of a failed first fetch.

#include "configuration/src/orders/order_list.h"
#include "platform/async_value.h"

struct PosState {
  AsyncValue<SalesList> sales = AsyncValue<SalesList>::loading();

  static PosState loading() { return {}; }
  PosState copyWith(AsyncValue<SalesList> value) const { return PosState{std::move(value)}; }
};
