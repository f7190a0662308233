#pragma once
// The outbox's unsent sales as the history and the products grid show them.

#include "app/modules/sales_outbox/model/outbox_sale.h"
#include "app_ui/src/sreens/pos_ui/unsent_sale.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QHash>

// Each sale as a history entry: its lines with their product names, its amount, "PAID", its payment
// method, dated at the till's local time.
UnsentSales unsentHistory(const OutboxSales& sales);

// The stock list with each line's quantity lowered by the units still on their way in queued sales
// (never below 0). `units` empty: the list itself, unchanged and not copied.
StockList lowerByUnitsWaiting(const StockList& stock, const QHash<qint64, qint64>& units);
