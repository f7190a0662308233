#pragma once
// The stock lines entered in the add-stock flow before they are sent: at most one per catalogue
// product (a line's id is its product's id). Shared by the product list and the confirmation page.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QString>

#include <memory>

using PendingStock = std::shared_ptr<StockList>;

// The pending line of a product, or none.
const StockData* pendingLineOf(const StockList& pending, const ProductData& product);
// Removes every line of the product.
void removePendingOf(StockList& pending, const ProductData& product);
// Puts `line` at the end in place of the product's earlier line.
void replacePending(StockList& pending, const ProductData& product, const StockData& line);

// The stock form's title: "Add <name>" and, below, the product's other names when it has some.
QString addStockTitle(const ProductData& product);
