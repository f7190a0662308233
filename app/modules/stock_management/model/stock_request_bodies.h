#pragma once
// The request bodies of the stock changes and of a counter sale, keys in the order the backend expects.

#include "app/modules/networking/apis/custom_exception.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QString>

// A sale the counter will not send: a line without a price or quantity, or a discount above the total.
class PosCheckoutRefused : public CustomException {
 public:
  explicit PosCheckoutRefused(QString message);
};

// POST "/stock": one object per line, in order; each line's id is the catalogue product's id. The
// expiry goes as the local date "YYYY-MM-DD"; a line without one throws before anything is built.
Json addStockBody(const StockList& lines, qint64 branchId);
// PUT "/stock/{id}": the form's values; prices and the tax rate keep their fractions. "quantity" goes
// only when the form holds one (it was typed): the backend then keeps the units the counter left.
Json editStockBody(const StockData& line);
// PUT "/stock/{id}": sets the discount entered.
Json addDiscountBody(const StockData& line);
// PUT "/stock/{id}": clears the discount.
Json removeDiscountBody();

// The counter sale's figures.
struct PosSale {
  QString placedBy;  // "First Last"
  QString paymentRef;
  double discount = 0;
  QString paymentMethod;
  StockList cart;  // sent in this order
};
// The sum of price x quantity over the cart. Throws PosCheckoutRefused for a line without either.
double posSubtotal(const StockList& cart);
// POST "/pos/place". Throws PosCheckoutRefused when the discount is above the subtotal.
Json posSaleBody(const PosSale& sale);

// The refusal text of a discount above the sale's total.
inline const QString kDiscountAboveTotal = QStringLiteral("Discount cannot be more than the total");
