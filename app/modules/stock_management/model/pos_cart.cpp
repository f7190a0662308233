#include "app/modules/stock_management/model/pos_cart.h"

#include "app/modules/stock_management/model/cents.h"

#include <QHash>

StockData atSalePrice(const StockData& line) {
  return line.isOnPromotion() ? line.copyWith(std::nullopt, line.salePrice()) : line;
}

RefreshedCart refreshCart(const StockList& cart, const StockList& stock) {
  RefreshedCart out{cart, {}, false};
  if (cart.isEmpty()) return out;
  QHash<qint64, const StockData*> current;  // the cart's ids, and their stock lines once found
  for (const StockData& line : cart)
    if (line.id) current.insert(*line.id, nullptr);
  for (const StockData& line : stock)
    if (line.id)
      if (const auto at = current.find(*line.id); at != current.end() && !*at) *at = &line;

  out.cart.clear();
  for (const StockData& line : cart) {
    if (!line.id) {  // not from the stock list: nothing to compare it with
      out.cart.push_back(line);
      continue;
    }
    const StockData* now = current.value(*line.id);
    const std::optional<double> price = now ? now->salePrice() : std::nullopt;
    if (!price) {
      out.left << line.productName().trimmed();
      out.changed = true;
    } else if (!line.sellingPrice || cents(*price) != cents(*line.sellingPrice)) {
      StockData repriced = atSalePrice(*now);
      repriced.quantity = line.quantity;  // the units being sold, not those on the shelf
      out.cart.push_back(std::move(repriced));
      out.changed = true;
    } else {
      out.cart.push_back(line);
    }
  }
  return out;
}
