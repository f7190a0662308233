#pragma once
// A stock line for screen tests: 10 units at Ksh 500.0 of product `id + 100`; `edit` adjusts the rest.

#include "configuration/src/data_models/stocks_data.h"

#include <QString>

#include <functional>

namespace stock_testing {

inline StockData stockLine(qint64 id, const QString& name, const std::function<void(StockData&)>& edit = {}) {
  StockData s;
  s.id = id;
  s.product = StockProductData{};
  s.product->id = id + 100;
  s.product->name = name;
  s.quantity = 10;
  s.sellingPrice = 500.0;
  if (edit) edit(s);
  return s;
}

}  // namespace stock_testing
