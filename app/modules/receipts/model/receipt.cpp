/*
 * Builds a receipt from the cart or from a recorded sale, in whole cents. Both ways turn their
 * source into receipt lines, let addUpReceipt sum them, and only then settle discount and total.
 * They differ in direction: the cart knows its discount and derives the total, while a recorded
 * sale knows what was paid and derives the discount.
 */
#include "app/modules/receipts/model/receipt.h"

#include "app/modules/stock_management/model/cents.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QString strengthOfStock(const StockData& line) {
  if (line.hasStrength()) return line.strengthText().trimmed();
  return line.product ? line.product->strengthsText() : QString();
}

// The stock line's own strength counts only when it was text; otherwise the product's strengths
// are used. An item that is not stocked has none.
QString strengthOfSold(const SoldItem& item) {
  if (!item.stocked) return {};
  if (item.stockStrength && item.stockStrengthIsText) return item.stockStrength->trimmed();
  return item.productStrengths;
}

// A line on promotion was sold below its selling price; the difference is the promotion.
qint64 promotionOfSold(const SoldItem& item, qint64 unitPriceCents, qint64 quantity) {
  if (!item.stocked || !item.onPromotion || !item.sellingPrice) return 0;
  // Sold at 90.00 with a selling price of 100.00, 3 units give (10000 - 9000) x 3 = 3000 cents. A
  // price at or above the selling price gives 0.
  const qint64 perUnit = cents(*item.sellingPrice) - unitPriceCents;
  return perUnit > 0 ? perUnit * quantity : 0;
}

// Needs the lines complete, as it sums from zero; discount and total are left to the caller, who
// reads the subtotal set here.
void addUpReceipt(Receipt& receipt) {
  receipt.subtotalCents = 0;
  receipt.promotionCents = 0;
  for (const ReceiptLine& line : receipt.lines) {
    receipt.subtotalCents += line.totalCents;
    receipt.promotionCents += line.promotionCents;
  }
  receipt.vatCents = vatContainedCents(receipt.lines);
}

}  // namespace

QString Receipt::saleNumberText() const {
  return saleNumber ? QString::number(*saleNumber) : QStringLiteral("Not synced");
}

QString Receipt::soldAtText() const {
  return soldAt.isValid() ? soldAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// Lines without an id, untaxed or without a positive rate are left out; receiptFromSale reads a
// missing id as 0.
ReceiptTaxRates taxRatesOf(const StockList& stock) {
  ReceiptTaxRates rates;
  for (const StockData& line : stock)
    if (line.id && line.isTaxable == true && line.taxRate && *line.taxRate > 0) rates.insert(*line.id, *line.taxRate);
  return rates;
}

Receipt receiptFromCart(const StockList& cart, double discount, const QString& paymentMethod, const QDateTime& soldAt,
                        const QString& servedBy, const ReceiptShop& shop) {
  Receipt receipt;
  receipt.shop = shop;
  receipt.soldAt = soldAt;
  receipt.servedBy = servedBy;
  receipt.paymentMethod = paymentMethod;
  for (const StockData& item : cart) {
    ReceiptLine line;
    line.name = item.productName().trimmed();
    line.strength = strengthOfStock(item);
    line.quantity = item.quantity.value_or(0);
    line.unitPriceCents = cents(item.sellingPrice.value_or(0));
    line.totalCents = line.unitPriceCents * line.quantity;
    // A cart line keeps its promotion fields; its price already has the promotion taken off.
    if (item.isOnPromotion() && item.promotionAmt) line.promotionCents = cents(*item.promotionAmt) * line.quantity;
    if (item.isTaxable == true && item.taxRate) line.taxRate = *item.taxRate;
    receipt.lines.push_back(std::move(line));
  }
  addUpReceipt(receipt);
  receipt.discountCents = cents(discount);
  receipt.totalCents = receipt.subtotalCents - receipt.discountCents;
  return receipt;
}

Receipt receiptFromSale(const SoldSale& sale, const ReceiptShop& shop, const ReceiptTaxRates& rates) {
  Receipt receipt;
  receipt.shop = shop;
  receipt.saleNumber = sale.id;
  if (sale.orderDate) receipt.soldAt = *sale.orderDate;
  receipt.servedBy = sale.texts->servedByIsText ? sale.texts->servedBy.value_or(QString()) : QString();
  receipt.paymentMethod = sale.texts->paymentType.value_or(QString());
  for (const SoldLine& detail : sale.lines) {
    const SoldItem& item = *detail.item;
    ReceiptLine line;
    line.name = item.name ? item.name->trimmed() : QStringLiteral("N/A");
    line.strength = strengthOfSold(item);
    line.quantity = detail.quantity.value_or(0);
    line.unitPriceCents = cents(detail.itemPrice.value_or(0));
    // The recorded total wins over price times quantity, so the receipt repeats the sale's own
    // figure where there is one.
    line.totalCents = detail.totalPrice ? cents(*detail.totalPrice) : line.unitPriceCents * line.quantity;
    line.promotionCents = promotionOfSold(item, line.unitPriceCents, line.quantity);
    if (item.stockId) line.taxRate = rates.value(*item.stockId, 0.0);
    receipt.lines.push_back(std::move(line));
  }
  addUpReceipt(receipt);
  receipt.totalCents = sale.paymentAmount ? cents(*sale.paymentAmount) : receipt.subtotalCents;
  // Lines of 1000 cents paid with 950 give a discount of 50. Paid with 1020 they give 0, not a
  // negative discount, and the total stays 1020. Without a recorded payment the subtotal is the
  // total.
  receipt.discountCents = std::max<qint64>(0, receipt.subtotalCents - receipt.totalCents);
  return receipt;
}

qint64 vatContainedCents(const std::vector<ReceiptLine>& lines) {
  // Totals of one rate add up exactly in cents; only the few divisions (one per rate) are inexact,
  // and the sum is rounded once, as the checkout rounds its figure once.
  QMap<qint64, qint64> totalByRate;  // rate in hundredths of a percent -> cents
  for (const ReceiptLine& line : lines)
    if (line.taxRate > 0) totalByRate[std::llround(line.taxRate * 100)] += line.totalCents;
  long double vat = 0;
  // At 16 percent the key is 1600, so a total of 11600 cents holds 11600 x 1600 / (10000 + 1600) =
  // 1600 cents of VAT.
  for (auto at = totalByRate.cbegin(); at != totalByRate.cend(); ++at)
    vat += static_cast<long double>(at.value()) * at.key() / (10000.0L + at.key());
  return std::llround(vat);
}

QString receiptAmount(qint64 cents) {
  const qint64 whole = std::llabs(cents) / 100;
  QString digits = QString::number(whole);
  // Commas go in from the right, so the places still to come do not shift: 1234567 becomes
  // 1234,567 and then 1,234,567. The sign is added later and never counted as a digit.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return (cents < 0 ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') +
         QStringLiteral("%1").arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
}

QString receiptMoney(qint64 cents) { return QStringLiteral("Ksh ") + receiptAmount(cents); }
