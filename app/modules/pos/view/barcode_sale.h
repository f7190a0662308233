#pragma once
// A scanned or entered code at the counter: the product's line goes into the cart (one more unit when
// it is there) and a toast names it, or says why nothing was added.

#include "configuration/src/data_models/stocks_data.h"

#include <QString>

class QWidget;
class StockManageMentNotifier;

// `shown` is the list the products tab shows. True when a line went into the cart.
bool sellByBarcode(QWidget* page, StockManageMentNotifier& stock, const StockList& shown, const QString& code);
