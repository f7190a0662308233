/*
 * Chooses the stock line a scanned code sells from in one pass, then builds the cart line and the
 * message. How far the matching lines got through the checks decides which refusal is given.
 */
#include "app/modules/pos/model/barcode_pick.h"

#include <QHash>

#include <limits>

namespace {
// Sooner expiries first; a line without an expiry after all those with one.
qint64 expirySortKey(const StockData& line) { return line.expiryDate.value_or(std::numeric_limits<qint64>::max()); }
}  // namespace

BarcodePick pickForBarcode(const QString& code, const StockList& stock, const StockList& cart, const QDateTime& now) {
  QHash<qint64, const StockData*> inCart;
  for (const StockData& line : cart)
    if (line.id) inCart.insert(*line.id, &line);

  const QDateTime utcNow = now.toUTC();
  const StockData* best = nullptr;
  const StockData* any = nullptr;
  bool priced = false, pricedAndFresh = false;
  for (const StockData& line : stock) {
    if (!line.id || !line.product || !line.product->barcodes.contains(code)) continue;
    // The first match supplies the name, even if it cannot be sold itself.
    any = any ? any : &line;
    if (!line.sellingPrice) continue;
    priced = true;
    if (line.isExpiredAt(utcNow)) continue;
    pricedAndFresh = true;
    const StockData* held = line.id ? inCart.value(*line.id) : nullptr;
    // With 5 in stock and 4 in the cart, 1 is left and the line qualifies; with 5 in the cart it
    // is skipped. A missing quantity counts as 0.
    const qint64 unitsLeft = line.quantity.value_or(0) - (held ? held->quantity.value_or(0) : 0);
    if (unitsLeft <= 0) continue;
    // On equal expiries the line that comes first in `stock` is kept.
    if (!best || expirySortKey(line) < expirySortKey(*best)) best = &line;
  }

  BarcodePick pick;
  if (!any) {
    pick.message = QStringLiteral("No product with barcode ") + code;
    return pick;
  }
  const QString name = any->productName().trimmed();
  if (!best) {
    pick.message = pricedAndFresh ? QStringLiteral("No %1 left in stock").arg(name)
                   : priced       ? QStringLiteral("%1 has expired: not for sale").arg(name)
                                  : QStringLiteral("Can't add. No selling price");
    return pick;
  }
  const StockData* held = inCart.value(*best->id);
  pick.alreadyInCart = held != nullptr;
  // A line held with 2 units comes back with 3; `cart` itself is not changed.
  pick.cartLine = held ? held->copyWith(held->quantity.value_or(0) + 1) : best->copyWith(1);
  pick.message = QStringLiteral("%1 added (%2 in the cart)").arg(name).arg(*pick.cartLine->quantity);
  return pick;
}
