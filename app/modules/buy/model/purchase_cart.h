#pragma once
// The purchase cart's sums and the rules its screens apply before they change it. The service itself
// takes what it is given; the limits are checked where the user acts, so the refusal can be shown.

#include "app/modules/buy/model/purchase_state.h"

#include <QString>

#include <optional>

// Price times ordered units, over the lines.
double cartSubtotal(const DistributorProductList& cart);
// Tax per unit (none counts 0) times ordered units, over the lines.
double cartTax(const DistributorProductList& cart);
// What the order costs: subtotal plus tax (3 x 100.0 taxed 16.0 and 1 x 50.0 give 398.0).
double cartTotal(const DistributorProductList& cart);

// The cart's line for a product, or none.
const DistributorProduct* cartLineFor(const DistributorProductList& cart, qint64 productId);

// Why `product` of `distributor` may not be added, or none: a cart holds one distributor's products.
std::optional<QString> addToCartRefusal(const DistributorProductList& cart,
                                        const std::optional<Distributor>& cartDistributor,
                                        const Distributor& distributor);
// Why one more unit of `line` may not be ordered, or none: not past the distributor's stock.
std::optional<QString> oneMoreUnitRefusal(const DistributorProduct& line);
