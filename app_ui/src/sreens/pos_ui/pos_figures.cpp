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
    tax += *line.sellingPrice * double(*line.quantity) * rate / (100.0 + rate);
  }
  return tax;
}

bool posLineMatches(const StockData& line, const QString& search) {
  if (search.isEmpty()) return true;
  const QString wanted = search.toLower();
  return line.productName().toLower().trimmed().contains(wanted) ||
         line.productBrand().toLower().trimmed().contains(wanted);
}
