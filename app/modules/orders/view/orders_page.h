#pragma once
// The orders page: the orders service's list under the page's own status filter, with loading, a
// failed first fetch offering "Retry", refreshing, and the way into an order's detail.

#include "configuration/src/orders/order_status.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class OrdersServiceNotifier;
class ProviderContainer;
class QStackedWidget;
class ShownOrders;
class UIOrdersRoot;
struct UIOrdersRootInputs;

namespace platform {
class Router;
}

class OrdersPage : public QWidget {
  Q_OBJECT
 public:
  // `openOrder` opens the detail of the order with that id.
  OrdersPage(ProviderContainer& container, std::function<void(qint64 oid)> openOrder, QWidget* parent = nullptr);
  // The same, opening the route named "order_details".
  OrdersPage(ProviderContainer& container, platform::Router& router, QWidget* parent = nullptr);

  UIOrdersRoot* screen() const { return screen_; }
  OrderStatus statusFilter() const { return statusFilter_; }

  // Fetches the orders again; a failure says so ("Unable to load orders" and the backend's reason).
  QCoro::Task<> onRefresh();

 private:
  void showOrders();
  // The screen's inputs under the current filter.
  UIOrdersRootInputs inputs(ShownOrders orders, QString businessType);
  std::shared_ptr<OrdersServiceNotifier> service() const;

  ProviderContainer& container_;
  std::function<void(qint64)> openOrder_;
  // Belongs to the page, not the service: it survives refreshes and status changes.
  OrderStatus statusFilter_ = OrderStatus::all;
  QStackedWidget* stack_;
  UIOrdersRoot* screen_;
};
