#pragma once
// What the analytics hooks are handed when stock is added and when a counter sale is placed: which
// products, never prices, quantities or customers. No analytics client is connected, so nothing of
// it leaves the application.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QString>
#include <QVariantMap>

inline const QString kAddStockEvent = QStringLiteral("Add Stock");
inline const QString kPosSaleEvent = QStringLiteral("POS Sale");

// {"products": [{"name", "brand"}, ...]}: each added line's catalogue product (a line's id is the
// product's id), in line order; a product missing from the catalogue is left out.
QVariantMap addedStockProperties(const StockList& lines, const ProductList& catalogue);
// {"products": [{"name", "brand", "pack_size"}, ...]}: each sold line's product, in cart order.
QVariantMap saleProperties(const StockList& cart);
