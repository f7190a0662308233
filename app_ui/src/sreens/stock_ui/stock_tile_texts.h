#pragma once
// The texts of the stock and product tiles, shared by the lists, the dialogs and the searches.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QString>

struct PriceText {
  QString struck;  // the price before the discount, shown struck through; empty when none
  QString shown;   // the price charged; empty without a price
};

// "Ksh ~200.00~ 180.00" pieces for a line on promotion, else its selling price as money (or nothing).
PriceText stockPriceText(const StockData& line);
// "Strength : 500 MG\nQTY 4 • " followed by the price (see stockPriceText); the strength part only
// when the line has one.
QString stockSubtitleLead(const StockData& line);
// The search result's subtitle: "QTY 4 • Ksh 500.00", then "  •  500 MG" when there is a strength.
QString stockSearchSubtitle(const StockData& line);
// "Other Names : a, b • Strength : 250 MG, 500 MG", each part only when there is one.
QString productSubtitle(const ProductData& product);
