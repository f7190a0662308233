/*
 * Adds up line totals in double arithmetic; an empty list gives 0.
 */
#include "configuration/src/orders/orders_utils.h"

double getTotalOrdersPrice(const std::vector<OrderDetailData>& lines) {
  double total = 0.0;
  for (const auto& line : lines) total += line.totalPrice.value_or(0.0);
  return total;
}
