#pragma once
// The card under an order that offers the next step of its life cycle, for the side looking at it: a
// pharmacy takes delivery and answers a changed order; the supplier answers, prepares, ships and takes
// back returned lines. Steps that belong to the other side show as a banner instead.

#include "configuration/src/orders/data_order_model.h"

#include <QWidget>

#include <functional>

enum class OrderAction {
  decline,         // "DECLINE ORDER"
  acceptPartly,    // "ACCEPT PARTIALY": opens the line-by-line dialog
  accept,          // "ACCEPT ORDER"
  prepare,         // "START PREPARING"
  ship,            // "START SHIPPING"
  takeDelivery,    // "ACCEPT DELIVERY": opens the delivery check
  answerModified,  // "ACCEPT PARTIAL ORDER"
  acceptReturned,  // "<n> Item returned"
};

// Lines the pharmacy refused on delivery whose return the supplier has not accepted yet.
int returnedLineCount(const DataOrderItem& order);

// The card's content for `order` seen from a pharmacy (`pharmacy`) or its supplier; empty for a status
// nobody knows. Banners carry the object name "OrderBanner" and a "tone" property ("red", "green",
// "white"); buttons are named after their step.
QWidget* orderActionsCard(const DataOrderItem& order, bool pharmacy, std::function<void(OrderAction)> onAction,
                          QWidget* parent = nullptr);
