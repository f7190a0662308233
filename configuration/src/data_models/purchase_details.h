#pragma once
// How the pharmacy pays for an order and when it wants the goods, as the confirmation dialog returns
// them to the checkout.

#include <QString>

struct PurchaseDetails {
  QString paymentMethod;  // "MPESA", or "CEDIT" to pay on delivery
  QString slot;           // "MORNING", "MID DAY" or "AFTERNOON"
  QString date;           // year-month-day without leading zeros: "2024-3-5"
  double total = 0;       // the cart's subtotal plus tax
};
