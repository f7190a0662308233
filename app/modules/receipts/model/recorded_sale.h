#pragma once
// The backend's number for a sale whose receipt was made at the counter: the sale answers with no
// number the client keeps, so it is found in the history once that holds it.

#include "app/modules/receipts/model/receipt.h"
#include "configuration/src/orders/sales_list.h"

#include <optional>

// The newest sale numbered above `newerThan` (the newest number known when the sale was placed) with
// the receipt's lines (quantity and unit price, in order), total and payment method.
std::optional<qint64> recordedSaleNumber(const Receipt& receipt, const SalesList& history, qint64 newerThan);

// The highest sale number in the history; 0 for none.
qint64 newestSaleNumber(const SalesList& history);
