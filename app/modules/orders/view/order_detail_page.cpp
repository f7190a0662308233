/*
 * Shows one order, picked by id from the orders service's list, and sends the user's decisions on
 * it back to that service. A notification from the session or the service leads to `refresh`,
 * which chooses one of three stacked pages and redraws the order if the list or the business type
 * changed. Status changes and returned lines go through `reportFailure`; the answer to a modified
 * order is awaited under an overlay instead. Nothing is edited here: the outcome of a change comes
 * back through the watch on the service.
 */
#include "app/modules/orders/view/order_detail_page.h"

#include "app/modules/app/view/failure_toast.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/local_storage/storage.h"
#include "app/modules/orders/service/orders_service.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/orders_ui/order_decisions.h"
#include "app_ui/src/sreens/orders_ui/ui_order_detail.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "configuration/src/orders/order_status.h"
#include "platform/launch.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

OrderDetailPage::OrderDetailPage(ProviderContainer& container, qint64 oid, platform::Router& router, QWidget* parent)
    : OrderDetailPage(
          container, oid,
          [guarded = QPointer<platform::Router>(&router)] {
            // The router may be destroyed before this callback runs; the QPointer is then null and
            // going back does nothing.
            if (!guarded) return;
            if (guarded->canPop()) guarded->pop();
            else guarded->go(QStringLiteral("/orders"));
          },
          parent) {}

OrderDetailPage::OrderDetailPage(ProviderContainer& container, qint64 oid, std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), container_(container), oid_(oid) {
  setObjectName(QStringLiteral("OrderDetailPage"));
  if (LocalStorage::instance().isInitialized()) loaclBusinessBranch = LocalStorage::instance().nosql().branch();

  // Builds one callback per target status. The inner lambda copies `value`, since the outer call
  // has long returned when the callback runs.
  auto status = [this](OrderStatus value) { return [this, value] { changeStatus(orderStatusBody(orderStatusText(value))); }; };
  screen_ = new UIOrderDetail({
      .onAccept = status(OrderStatus::accepted),
      .onDecline = status(OrderStatus::declined),
      .onPrepare = status(OrderStatus::preparing),
      .onShip = status(OrderStatus::shipped),
      .onDeliver = [this](const Json& refused) { changeStatus(deliveryBody(refused)); },
      .onPartialAccept = [this](const Json& lines) { changeStatus(partialAcceptanceBody(lines)); },
      .onBackorder = [this](const QString& action, qint64 id) {
        platform::launch(answerReturnedLines(action, id), "returned lines");
      },
      .onPartialResponse = [this](const QString& action, qint64 id) {
        platform::launch(answerModifiedOrder(action, id), "modified order");
      },
      .onBack = std::move(goBack),
  });

  stack_ = new QStackedWidget(this);
  // The order of the three addWidget calls fixes the indexes that `refresh` sets and `shownState`
  // returns: 0 loading, 1 failed, 2 order.
  stack_->addWidget(loadingScreen(true));
  stack_->addWidget(fetchFailedBox(
      QStringLiteral("Unable to load orders"),
      [this] { platform::launch(container_.read(ordersServiceProvider)->init(), "orders retry"); },
      QStringLiteral("RetryOrders")));
  stack_->addWidget(screen_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  // The watches come last because `refresh` uses both `stack_` and `screen_`. The session is
  // watched too, as the business type is read from it.
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  container_.watch(ordersServiceProvider, this, [this] { refresh(); });
  refresh();
}

int OrderDetailPage::shownState() const { return stack_->currentIndex(); }

// The session's business type wins; the stored branch stands in while the session has no data,
// business or type. With neither, the result is an empty string.
QString OrderDetailPage::businessType() const {
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  if (const AuthData* data = session.dataOrNull(); data && data->branch.business && data->branch.business->type)
    return *data->branch.business->type;
  if (loaclBusinessBranch && loaclBusinessBranch->business && loaclBusinessBranch->business->type)
    return *loaclBusinessBranch->business->type;
  return {};
}

void OrderDetailPage::refresh() {
  const AsyncValue<OrderList>& orders = container_.read(ordersServiceProvider)->state().orders;
  const OrderList* list = orders.dataOrNull();
  // Data is tested before the error, so a list that is held stays on screen.
  stack_->setCurrentIndex(list ? 2 : orders.hasError() ? 1 : 0);
  // `shownList_` is kept while loading or failed, so when the same list comes back after a refused
  // change, only the stacked page switches and the screen is not redrawn.
  if (!list) return;
  const QString type = businessType();
  // Redrawn only when something it shows changed: a session notification alone keeps the screen as it is.
  if (shownList_ && shownList_->sameAs(*list) && shownType_ == type) return;
  shownList_ = *list;
  shownType_ = type;
  std::optional<DataOrderItem> order;
  for (const DataOrderItem& candidate : *list) {
    if (candidate.id == oid_) {
      order = candidate;
      break;
    }
  }
  // `order` is empty when the list holds no order with this id, and the screen is told so.
  screen_->setInputs(order, type);
}

// Ends normally even when `change` throws, so the failure goes no further than the toast. The page
// can be deleted during the wait, hence the check of `self` before `this` is used.
QCoro::Task<> OrderDetailPage::reportFailure(QCoro::Task<> change) {
  QPointer<OrderDetailPage> self(this);
  std::exception_ptr failed;
  try {
    co_await std::move(change);
  } catch (...) {
    failed = std::current_exception();
  }
  // The service has already put the list back; the page only says why.
  if (self && failed) showFailureToast(this, QStringLiteral("Unable to update order"), failed);
}

void OrderDetailPage::changeStatus(const Json& body) {
  const auto service = container_.read(ordersServiceProvider);
  platform::launch(reportFailure(service->updateOrderStatus(oid_, body)), "order status");
}

QCoro::Task<> OrderDetailPage::answerReturnedLines(QString action, qint64 orderId) {
  const auto service = container_.read(ordersServiceProvider);
  // Order 7 with the action "accept" gives "/orders/7/backorder/?action=accept". The action is
  // appended after `arg` has run, so a percent sign in it is not read as a placeholder.
  co_await reportFailure(
      service->updateOrderget(QStringLiteral("/orders/%1/backorder/?action=").arg(orderId) + action));
}

QCoro::Task<> OrderDetailPage::answerModifiedOrder(QString action, qint64 orderId) {
  QPointer<OrderDetailPage> self(this);
  const auto service = container_.read(ordersServiceProvider);  // kept until the answer arrives
  loading(this);
  std::exception_ptr failed;
  try {
    co_await service->updateOrderpost(QStringLiteral("/orders/partial/%1?action=").arg(orderId) + action);
  } catch (...) {
    failed = std::current_exception();
  }
  if (!self) co_return;
  // Reached on success and failure alike, because the exception was held above; if it left the
  // function there, the overlay would stay open.
  closeLoading(this);
  if (failed) showFailureToast(this, QStringLiteral("Failed"), failed);
  else showToast(this, action);
}
