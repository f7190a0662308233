/*
 * Finds a receipt's sale by comparing content: candidates are narrowed by number first, then
 * matched on total, payment method and lines, with the sale's amounts turned into cents for the
 * comparison.
 */
#include "app/modules/receipts/model/recorded_sale.h"

#include "app/modules/stock_management/model/cents.h"

#include <algorithm>

namespace {

bool sameSaleAsReceipt(const Receipt& receipt, const SoldSale& sale) {
  if (!sale.paymentAmount || cents(*sale.paymentAmount) != receipt.totalCents) return false;
  if (sale.texts->paymentType.value_or(QString()) != receipt.paymentMethod) return false;
  // Equal sizes make the one index below valid in both lists.
  if (sale.lines.size() != receipt.lines.size()) return false;
  for (std::size_t i = 0; i < receipt.lines.size(); ++i) {
    const SoldLine& sold = sale.lines[i];
    if (sold.quantity.value_or(-1) != receipt.lines[i].quantity) return false;
    if (!sold.itemPrice || cents(*sold.itemPrice) != receipt.lines[i].unitPriceCents) return false;
  }
  return true;
}

}  // namespace

std::optional<qint64> recordedSaleNumber(const Receipt& receipt, const SalesList& history, qint64 newerThan) {
  std::optional<qint64> found;
  // Keeps the highest match whatever the history's order: with newerThan 40, matches 41 and 43
  // give 43.
  for (const SoldSale& sale : history)
    if (sale.id && *sale.id > newerThan && (!found || *sale.id > *found) && sameSaleAsReceipt(receipt, sale)) found = sale.id;
  return found;
}

qint64 newestSaleNumber(const SalesList& history) {
  qint64 newest = 0;
  for (const SoldSale& sale : history) newest = std::max(newest, sale.id.value_or(0));
  return newest;
}
