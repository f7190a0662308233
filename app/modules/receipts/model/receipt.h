#pragma once
// A counter sale as its receipt shows it: who sold, what, for how much, the VAT inside the prices and
// how it was paid. Every amount is in whole cents, the way the backend keeps them, so the receipt adds
// up to the cent whatever the lines hold.

#include "configuration/src/data_models/stocks_data.h"
#include "configuration/src/orders/sold_sale.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The business and branch at the head of the receipt.
struct ReceiptShop {
  QString businessName;
  QString branchName;
  QString branchAddress;
  QString logoLink;  // empty when the business has no logo
};

struct ReceiptLine {
  QString name;
  QString strength;          // empty when none
  qint64 quantity = 0;
  qint64 unitPriceCents = 0;  // what one unit was sold at, after its promotion
  qint64 totalCents = 0;
  qint64 promotionCents = 0;  // taken off this line by its promotion (0: none)
  double taxRate = 0;         // percent; 0 for an untaxed line
};

struct Receipt {
  ReceiptShop shop;
  std::optional<qint64> saleNumber;  // none while the sale waits to reach the backend
  QDateTime soldAt;                  // the shop's wall-clock time
  QString servedBy;
  std::vector<ReceiptLine> lines;
  qint64 subtotalCents = 0;  // the lines' totals
  qint64 promotionCents = 0;  // the lines' promotions, already inside their totals
  qint64 discountCents = 0;
  qint64 vatCents = 0;        // contained in the prices, not added to them
  qint64 totalCents = 0;      // what was paid
  QString paymentMethod;

  // "1042", or "Not synced" for a sale the backend has not recorded.
  QString saleNumberText() const;
  // "16/12/2026 14:05"; empty without a time.
  QString soldAtText() const;
};

// Tax rates of taxable stock lines by stock line id: what a past sale's lines are taxed at.
using ReceiptTaxRates = QHash<qint64, double>;
ReceiptTaxRates taxRatesOf(const StockList& stock);

// The receipt of a sale about to be (or just) placed from the cart, with the very figures the
// checkout sends: each line at its sale price, the discount off the subtotal.
Receipt receiptFromCart(const StockList& cart, double discount, const QString& paymentMethod, const QDateTime& soldAt,
                        const QString& servedBy, const ReceiptShop& shop);

// The receipt of a recorded sale (or one still waiting to sync, which has no number). The discount is
// what the lines come to beyond what was paid; tax rates come from the branch's stock lines.
Receipt receiptFromSale(const SoldSale& sale, const ReceiptShop& shop, const ReceiptTaxRates& rates);

// The VAT inside lines priced tax-included: total x rate / (100 + rate), summed per rate and rounded once.
qint64 vatContainedCents(const std::vector<ReceiptLine>& lines);

// Amounts as the receipt prints them: "1,234.50" and "Ksh 1,234.50".
QString receiptAmount(qint64 cents);
QString receiptMoney(qint64 cents);
