#pragma once
// What the purchase service publishes: the distributors, each distributor's catalogue as it loads,
// and the pharmacy's cart.

#include "configuration/src/data_models/buy_data_model.h"
#include "platform/async_value.h"

#include <QList>
#include <QMap>

#include <optional>

using DistributorList = QList<Distributor>;
using DistributorProductList = QList<DistributorProduct>;
// Keyed by distributor id. Implicitly shared, so publishing a state copies no catalogue.
using DistributorCatalogues = QMap<qint64, AsyncValue<DistributorProductList>>;

// The fields a copyWith replaces; the others keep their values.
struct PurchaseChanges {
  std::optional<DistributorProductList> cart{};
  std::optional<DistributorCatalogues> distributorProducts{};
  std::optional<AsyncValue<DistributorList>> distributors{};
};

struct PurchaseState {
  AsyncValue<DistributorList> distributors = AsyncValue<DistributorList>::loading();
  DistributorCatalogues distributorProducts;
  DistributorProductList cart;

  // Distributors loading, no catalogue, an empty cart.
  static PurchaseState loading() { return {}; }

  //   state.copyWith({.cart = cart})
  PurchaseState copyWith(PurchaseChanges changes) const {
    return PurchaseState{changes.distributors ? std::move(*changes.distributors) : distributors,
                         changes.distributorProducts ? std::move(*changes.distributorProducts) : distributorProducts,
                         changes.cart ? std::move(*changes.cart) : cart};
  }
};
