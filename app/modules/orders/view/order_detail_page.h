#pragma once
// One order of the orders service, by id, with its next step wired to the service: status changes
// run without holding the screen (the service shows loading, then the list fetched again); a refused
// change says why. Answering a changed order waits under the loading overlay.

#include "configuration/src/data_models/business_model.h"
#include "configuration/src/json_read.h"
#include "configuration/src/orders/order_list.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class ProviderContainer;
class QStackedWidget;
class UIOrderDetail;

namespace platform {
class Router;
}

class OrderDetailPage : public QWidget {
  Q_OBJECT
 public:
  OrderDetailPage(ProviderContainer& container, qint64 oid, std::function<void()> goBack, QWidget* parent = nullptr);
  // The same, going back with the router (pop, or the orders list when there is nothing to pop).
  OrderDetailPage(ProviderContainer& container, qint64 oid, platform::Router& router, QWidget* parent = nullptr);

  qint64 oid() const { return oid_; }
  UIOrderDetail* screen() const { return screen_; }
  // Loading placeholder (0), failed fetch (1) or the order (2).
  int shownState() const;

  // Sends a status change; a refusal shows "Unable to update order" and the backend's reason.
  void changeStatus(const Json& body);
  QCoro::Task<> answerReturnedLines(QString action, qint64 orderId);
  // Answers an order the supplier changed, under the loading overlay; toasts the action word or "Failed".
  QCoro::Task<> answerModifiedOrder(QString action, qint64 orderId);

 private:
  void refresh();
  QString businessType() const;
  QCoro::Task<> reportFailure(QCoro::Task<> change);

  ProviderContainer& container_;
  qint64 oid_;
  std::optional<Branch> loaclBusinessBranch;  // the stored branch, read once
  QStackedWidget* stack_;
  UIOrderDetail* screen_;
  std::optional<OrderList> shownList_;  // what the screen was last drawn from
  QString shownType_;
};
