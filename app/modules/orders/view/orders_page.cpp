/*
 * Puts the orders service's list on screen under a status filter that the page itself holds. A
 * service notification and a change of filter both end in `showOrders`, which picks the stacked
 * page and hands the screen a fresh set of inputs. Those inputs carry the callbacks as well as the
 * data, so the user's actions come back here to change the filter, open an order or fetch again.
 */
#include "app/modules/orders/view/orders_page.h"

#include "app/modules/app/view/failure_toast.h"
#include "app/modules/orders/service/orders_service.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/orders_ui/ui_orders_root.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "platform/launch.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are stack indexes and must follow the order of the addWidget calls in the
// constructor.
enum OrdersStackPage { ordersLoading, ordersFailed, ordersShown };

}  // namespace

OrdersPage::OrdersPage(ProviderContainer& container, platform::Router& router, QWidget* parent)
    : OrdersPage(
          container,
          [guarded = QPointer<platform::Router>(&router)](qint64 oid) {
            if (guarded) guarded->goNamed(QStringLiteral("order_details"), {{QStringLiteral("oid"), QString::number(oid)}});
          },
          parent) {}

OrdersPage::OrdersPage(ProviderContainer& container, std::function<void(qint64 oid)> openOrder, QWidget* parent)
    : QWidget(parent), container_(container), openOrder_(std::move(openOrder)) {
  setObjectName(QStringLiteral("OrdersPage"));
  // Empty inputs to construct the screen with; `showOrders` replaces them as soon as there is a
  // list.
  screen_ = new UIOrdersRoot(inputs({}, QStringLiteral("PHARMACY")));
  stack_ = new QStackedWidget(this);
  stack_->addWidget(loadingScreen(true));
  stack_->addWidget(fetchFailedBox(QStringLiteral("Unable to load orders"),
                                   [this] { platform::launch(service()->init(), "orders retry"); },
                                   QStringLiteral("RetryOrders")));
  stack_->addWidget(screen_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(ordersServiceProvider, this, [this] { showOrders(); });
  showOrders();
}

UIOrdersRootInputs OrdersPage::inputs(ShownOrders orders, QString businessType) {
  return {
      .statusFilter = statusFilter_,
      .onStatusChanged =
          [this](OrderStatus status) {
            // The new filter is applied to the list already held, without another fetch.
            statusFilter_ = status;
            showOrders();
          },
      .orders = std::move(orders),
      .onOpen =
          [this](qint64 oid) {
            if (openOrder_) openOrder_(oid);
          },
      .businessType = std::move(businessType),
      .onRefresh = [this] { platform::launch(onRefresh(), "orders refresh"); },
  };
}

// Read anew on each call, so that a service recreated for another session is picked up.
std::shared_ptr<OrdersServiceNotifier> OrdersPage::service() const { return container_.read(ordersServiceProvider); }

void OrdersPage::showOrders() {
  const auto orders = service();
  const AsyncValue<OrderList>& value = orders->state().orders;
  stack_->setCurrentIndex(value.hasData() ? ordersShown : value.hasError() ? ordersFailed : ordersLoading);
  const OrderList* list = value.dataOrNull();
  // Without data the screen keeps its last inputs, out of sight behind the loading or failed page.
  if (!list) return;
  // The side comes from the service's own session: it is recreated with every session change.
  screen_->setInputs(inputs(ShownOrders(*list, statusFilter_), orders->businessType().value_or(QStringLiteral("PHARMACY"))));
}

QCoro::Task<> OrdersPage::onRefresh() {
  QPointer<OrdersPage> self(this);
  const auto orders = service();  // kept alive until its answer arrives
  std::exception_ptr failed;
  try {
    co_await orders->init();
  } catch (...) {
    failed = std::current_exception();
  }
  // A failed fetch leaves orders already shown as they are, so this toast is the only sign of it.
  // The exception is not passed on.
  if (self && failed) showFailureToast(this, QStringLiteral("Unable to load orders"), failed);
}
