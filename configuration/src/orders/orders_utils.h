#pragma once
// Sums over order lines.

#include "configuration/src/orders/data_order_model.h"

#include <vector>

// The sum of the lines' "total_price" in list order; a line without one counts 0.
double getTotalOrdersPrice(const std::vector<OrderDetailData>& lines);
