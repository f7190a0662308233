#pragma once
// The sums and matches the point-of-sale screens show, from the cart and the stock lines.

#include "configuration/src/data_models/stocks_data.h"

#include <QString>

// Unit price x quantity over the cart, lines without either counting 0 (only for showing: the
// checkout itself refuses such a line).
double cartSubtotal(const StockList& cart);
// The VAT contained in the taxable lines' prices: price x quantity x rate / (100 + rate).
double cartTax(const StockList& cart);
// The search of the products tab: the product's name or brand, lower-cased and trimmed, contains
// the lower-cased search text; the empty search keeps every line.
bool posLineMatches(const StockData& line, const QString& search);
// What that search looks in: the name and the brand, lower-cased and trimmed, each after a line break
// (a typed search holds none). It holds search.toLower() exactly when posLineMatches is true.
QString posSearchText(const StockData& line);
