#pragma once
// The stock service's one state value: the branch's stock, the catalogue and the sale being assembled.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/stocks_data.h"
#include "platform/async_value.h"

#include <QString>

#include <optional>

// The fields a copyWith replaces; the others keep their values.
struct StockManagementChanges {
  std::optional<AsyncValue<ProductList>> allProductsData{};
  std::optional<AsyncValue<StockList>> allStockData{};
  std::optional<QString> paymentType{};
  std::optional<StockList> posCart{};
  std::optional<double> posDiscount{};
};

struct StockManagementState {
  AsyncValue<StockList> allStockData;      // the branch's stock lines
  AsyncValue<ProductList> allProductsData;  // the catalogue stock is added from
  StockList posCart;                        // the sale's lines, newest first
  double posDiscount = 0;                   // taken off the whole sale, in shillings
  QString paymentType;                      // "MPESA", "CASH", "CREDIT" or empty

  // Both lists loading, an empty cart, no discount, no payment method.
  static StockManagementState loading() { return {}; }

  //   state.copyWith({.posCart = cart, .posDiscount = 20.0})
  StockManagementState copyWith(StockManagementChanges changes) const;
};
