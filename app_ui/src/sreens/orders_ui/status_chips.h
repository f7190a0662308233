#pragma once
// The status filter of the orders list: one chip per order status ("All", "PENDING", ...), the chosen
// one filled and edged cyan, the others edged grey, followed by the refresh button. The chips wrap to
// further lines when the width runs out.

#include "configuration/src/orders/order_status.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLayout;
class QPushButton;
class QToolButton;

class StatusChips : public QWidget {
  Q_OBJECT
 public:
  StatusChips(std::function<void(OrderStatus)> onChosen, std::function<void()> onRefresh, QWidget* parent = nullptr);

  void setChosen(OrderStatus status);
  // Space between wrapped lines of chips.
  void setLineSpacing(int pixels);

  // The chip of `status` (object name "OrderStatusChip_" + its text).
  QPushButton* chip(OrderStatus status) const;
  QToolButton* refreshButton() const { return refresh_; }

 private:
  std::function<void(OrderStatus)> onChosen_;
  std::function<void()> onRefresh_;
  QLayout* flow_;
  std::vector<QPushButton*> chips_;  // in the order of kOrderStatuses
  QToolButton* refresh_;
  std::optional<OrderStatus> chosen_;
};
