/*
 * Translates between the status enum and the backend's words, with the switch as the only table:
 * orderStatusOf finds a status by comparing the text with orderStatusText of each entry.
 */
#include "configuration/src/orders/order_status.h"

QString orderStatusText(OrderStatus status) {
  switch (status) {
    case OrderStatus::all: return QStringLiteral("All");
    case OrderStatus::pending: return QStringLiteral("PENDING");
    case OrderStatus::accepted: return QStringLiteral("ACCEPTED");
    case OrderStatus::partiallyAccepted: return QStringLiteral("PARTIALLY-ACCEPTED");
    case OrderStatus::preparing: return QStringLiteral("PREPARING");
    case OrderStatus::shipped: return QStringLiteral("SHIPPED");
    case OrderStatus::delivered: return QStringLiteral("DELIVERED");
    case OrderStatus::declined: return QStringLiteral("DECLINED");
  }
  // Reached only by a number cast to OrderStatus that matches no enumerator.
  return QStringLiteral("All");
}

OrderStatus orderStatusOf(const std::optional<QString>& text) {
  if (!text) return OrderStatus::all;
  // Walks kOrderStatuses, so a status added to the enum but not to that array would be read back
  // as `all`.
  for (const OrderStatus status : kOrderStatuses)
    if (status != OrderStatus::all && orderStatusText(status) == *text) return status;
  return OrderStatus::all;
}
