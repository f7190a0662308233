/*
 * Shows a pharmacy its own bid orders and lets it accept a bid or close an order. The constructor
 * builds all three views at once, watches the pharmacy bidding service and calls refresh(), which
 * chooses between them from myBidOrders. The accept and close callbacks go to the service, which
 * fetches the orders again after a change; the new list then reaches the screen through the watch,
 * not through the callbacks.
 */
#include "app/modules/bidding/view/my_bids_page.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/bidding/service/pharma_bid_service.h"
#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/ui_my_bids.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kBidOrdersFailed = QStringLiteral("Unable to load your bids");
}

MyBidsPage::MyBidsPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("MyBidsPage"));
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(true, stack_);
  failed_ = fetchFailedBox(
      kBidOrdersFailed,
      [this] {
        stack_->setCurrentWidget(loading_);  // until the answer, which shows the list or the failure again
        platform::launch(service()->getMyBidOrders(), "bid orders retry");
      },
      QStringLiteral("RetryMyBidOrders"), stack_);
  // Created with empty inputs; refresh() fills them before it makes this view current, so the
  // empty state is not shown.
  screen_ = new UIMyBids({}, stack_);
  for (QWidget* view : {loading_, failed_, static_cast<QWidget*>(screen_)}) stack_->addWidget(view);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(biddingPharmaServiceProvider, this, [this] { refresh(); });
  // Draws from the state already there, since the service may have its list before this page is
  // opened.
  refresh();
}

QWidget* MyBidsPage::shown() const { return stack_->currentWidget(); }

// Looked up on each call, not stored: the provider recreates the service with every session value,
// and a stored pointer would keep using the old one.
std::shared_ptr<PharmaBidServiceNotifier> MyBidsPage::service() const {
  return container_.read(biddingPharmaServiceProvider);
}

// Without a list, an error shows the failure view with its reason and anything else shows loading.
// With a list, the screen gets a full set of inputs, callbacks included.
void MyBidsPage::refresh() {
  const AsyncValue<BidOrderList>& orders = service()->state().myBidOrders;
  const BidOrderList* list = orders.dataOrNull();
  if (!list) {
    if (orders.hasError()) explainFetchFailure(failed_, kBidOrdersFailed, orders.errorPtr());
    stack_->setCurrentWidget(orders.hasError() ? failed_ : loading_);
    return;
  }
  screen_->setInputs({
      .bidOrders = *list,
      .onBack = navigation_.goBack,
      .onNavigate = navigation_.push,
      .actions =
          {
              .onAccept =
                  [this](qint64 bidId) {
                    // A failed fetch after the change is logged by the service and not thrown, so
                    // the user is still told the bid was accepted. Only a refused request gives
                    // the failure message.
                    runReportedAction(this, service()->acceptBid(bidId), QStringLiteral("Bid accepted"),
                                   QStringLiteral("Unable to accept bid"));
                  },
              .onClose =
                  [this](qint64 bidOrderId) {
                    runReportedAction(this, service()->closeBidOrder(bidOrderId), QStringLiteral("Bid order closed"),
                                   QStringLiteral("Unable to close bid order"));
                  },
          },
  });
  stack_->setCurrentWidget(screen_);
}
