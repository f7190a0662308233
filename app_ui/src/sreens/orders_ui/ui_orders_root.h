#pragma once
// The orders list: "No oders available" when there are no orders at all; otherwise the status chips,
// the refresh button and one row per shown order, newest first. A row opens its order.

#include "app_ui/src/sreens/orders_ui/shown_orders.h"

#include <QString>
#include <QWidget>

#include <functional>

class OrdersListModel;
class QListView;
class QStackedWidget;
class StatusChips;

struct UIOrdersRootInputs {
  OrderStatus statusFilter = OrderStatus::all;
  std::function<void(OrderStatus)> onStatusChanged;
  ShownOrders orders;  // already filtered by statusFilter (handed to the list model)
  std::function<void(qint64 id)> onOpen;
  QString businessType = QStringLiteral("PHARMACY");
  std::function<void()> onRefresh;  // fetches the orders again
};

class UIOrdersRoot : public QWidget {
  Q_OBJECT
 public:
  explicit UIOrdersRoot(UIOrdersRootInputs inputs, QWidget* parent = nullptr);
  // Updates in place: the same list under the same filter keeps its scroll position.
  void setInputs(UIOrdersRootInputs inputs);

  // Opens the order shown on `row`.
  void openRow(int row);

  QListView* list() const { return list_; }
  const OrdersListModel* model() const { return model_; }
  StatusChips* chips() const { return chips_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  UIOrdersRootInputs inputs_;
  QStackedWidget* pages_;
  StatusChips* chips_;
  QListView* list_;
  OrdersListModel* model_;
};
