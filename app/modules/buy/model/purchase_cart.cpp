/*
 * Works out the cart's sums and the refusals shown before it is changed. All of it is plain
 * functions over the cart they are given, with no state of their own; an empty optional means the
 * change is allowed.
 */
#include "app/modules/buy/model/purchase_cart.h"

#include <algorithm>

double cartSubtotal(const DistributorProductList& cart) {
  double sum = 0.0;
  for (const DistributorProduct& line : cart) sum += line.price * double(line.cartQuantity);
  return sum;
}

double cartTax(const DistributorProductList& cart) {
  double sum = 0.0;
  // Tax is per unit like the price, so 2 units at 10.0 taxed 1.5 add 3.0 here and 20.0 to the
  // subtotal, 23.0 in total.
  for (const DistributorProduct& line : cart) sum += line.taxAmount.value_or(0.0) * double(line.cartQuantity);
  return sum;
}

double cartTotal(const DistributorProductList& cart) { return cartSubtotal(cart) + cartTax(cart); }

const DistributorProduct* cartLineFor(const DistributorProductList& cart, qint64 productId) {
  const auto at = std::find_if(cart.begin(), cart.end(),
                               [&](const DistributorProduct& line) { return line.productId == productId; });
  // Points into the caller's list, so it holds only while that list lives and is not changed.
  return at == cart.end() ? nullptr : &*at;
}

std::optional<QString> addToCartRefusal(const DistributorProductList& cart,
                                        const std::optional<Distributor>& cartDistributor,
                                        const Distributor& distributor) {
  // The empty cart is tested first because the service keeps the last distributor after the cart
  // empties; without the test that one would still block others.
  if (!cart.isEmpty() && cartDistributor && cartDistributor->id != distributor.id)
    return QStringLiteral("Can't buy from\nmultiple distributors");
  return std::nullopt;
}

std::optional<QString> oneMoreUnitRefusal(const DistributorProduct& line) {
  // With 5 in stock, 4 ordered units allow one more and 5 do not.
  if (line.cartQuantity < line.quantity) return std::nullopt;
  return QStringLiteral("Only %1 available").arg(line.quantity);
}
