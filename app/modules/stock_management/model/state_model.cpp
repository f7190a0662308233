/*
 * Builds the next state by copying the current one and moving in the fields that `changes` holds,
 * so an unset field means keep, while an empty cart that is set replaces.
 */
#include "app/modules/stock_management/model/state_model.h"

StockManagementState StockManagementState::copyWith(StockManagementChanges changes) const {
  StockManagementState next = *this;
  if (changes.allProductsData) next.allProductsData = std::move(*changes.allProductsData);
  if (changes.allStockData) next.allStockData = std::move(*changes.allStockData);
  if (changes.paymentType) next.paymentType = std::move(*changes.paymentType);
  if (changes.posCart) next.posCart = std::move(*changes.posCart);
  if (changes.posDiscount) next.posDiscount = *changes.posDiscount;
  return next;
}
