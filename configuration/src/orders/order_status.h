#pragma once
// The order life cycle as the backend writes it in "order_status", and the other status words that
// travel in orders.

#include <QString>

#include <array>
#include <optional>

// `all` is no state of an order: it means "no filter" in the orders list and "unrecognised" elsewhere.
enum class OrderStatus { all, pending, accepted, partiallyAccepted, preparing, shipped, delivered, declined };

inline constexpr std::array<OrderStatus, 8> kOrderStatuses = {
    OrderStatus::all,       OrderStatus::pending, OrderStatus::accepted,  OrderStatus::partiallyAccepted,
    OrderStatus::preparing, OrderStatus::shipped, OrderStatus::delivered, OrderStatus::declined};

// The text form: "All", "PENDING", "ACCEPTED", "PARTIALLY-ACCEPTED", ...
QString orderStatusText(OrderStatus status);
// The status whose text equals `text` exactly (case-sensitive); `all` for anything else or none.
OrderStatus orderStatusOf(const std::optional<QString>& text);

// An order's "delivery_status" when the pharmacy refused some lines on delivery.
inline const QString kBackOrder = QStringLiteral("BACKORDER");
// A refused line whose return the distributor has not accepted yet (the backend's spelling).
inline const QString kPendingDenied = QStringLiteral("PEDNING-DENIED");
