#pragma once
// The sales history: loading until the first answer, then the branch's sales held so far (oldest
// first), or the error of a failed first fetch; and where the pages older than those stand.

#include "configuration/src/orders/sales_list.h"
#include "platform/async_value.h"

#include <QString>

struct PosState {
  AsyncValue<SalesList> sales = AsyncValue<SalesList>::loading();
  OlderSales older = OlderSales::more;
  QString olderError;  // why the last older page failed

  static PosState loading() { return {}; }
  PosState copyWith(AsyncValue<SalesList> value) const { return PosState{std::move(value), older, olderError}; }
  PosState copyWith(AsyncValue<SalesList> value, OlderSales olderSales) const {
    return PosState{std::move(value), olderSales, QString()};
  }
  PosState withOlder(OlderSales olderSales, QString error = {}) const {
    return PosState{sales, olderSales, std::move(error)};
  }
};
