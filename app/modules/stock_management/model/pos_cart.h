#pragma once
// The counter's cart lines against the stock they are sold from.

#include "configuration/src/data_models/stocks_data.h"

#include <QStringList>

// A stock line as a cart line: at its sale price (less its discount while on promotion). The
// promotion fields stay on the copy but are not applied again.
StockData atSalePrice(const StockData& line);

// The cart brought up to date with a fresh stock list, in the same order and at the same quantities.
struct RefreshedCart {
  StockList cart;
  QStringList left;      // the names of the lines that left: their stock line is gone or has no price
  bool changed = false;  // some line left or took a new price
};

// A line whose sale price changed (a new price or discount) takes the new one; a line whose stock line
// is gone, or can no longer be sold (no price), leaves. Cheap for a long list: one pass over `stock`.
RefreshedCart refreshCart(const StockList& cart, const StockList& stock);
