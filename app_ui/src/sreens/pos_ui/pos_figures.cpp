/*
 * Stateless helpers over cart and stock lines: two sums kept as unrounded doubles, and the text
 * match behind the product search.
 */
#include "app_ui/src/sreens/pos_ui/pos_figures.h"

double cartSubtotal(const StockList& cart) {
  double subtotal = 0.0;
  for (const StockData& line : cart) subtotal += line.sellingPrice.value_or(0.0) * double(line.quantity.value_or(0));
  return subtotal;
}

double cartTax(const StockList& cart) {
  double tax = 0.0;
  for (const StockData& line : cart) {
    if (line.isTaxable != true || !line.taxRate || !line.sellingPrice || !line.quantity) continue;
    const double rate = *line.taxRate;
    if (100.0 + rate == 0.0) continue;
    // The price already contains the tax: 116 x 1 at rate 16 gives 116 x 16 / 116 = 16, not 18.56.
    tax += *line.sellingPrice * double(*line.quantity) * rate / (100.0 + rate);
  }
  return tax;
}

bool posLineMatches(const StockData& line, const QString& search) {
  return search.isEmpty() || posSearchText(line).contains(search.toLower());
}

QString posSearchText(const StockData& line) {
  const QChar lineBreak(QLatin1Char('\n'));
  return lineBreak + line.productName().toLower().trimmed() + lineBreak + line.productBrand().toLower().trimmed();
}
