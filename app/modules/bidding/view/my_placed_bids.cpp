/*
 * Shows a distributor the bids it has placed; it only reads, apart from the retry. The constructor
 * stacks the loading, failure and list views and watches the bidding service, whose myPlacedBids
 * state refresh() turns into one of the three. This is the same service the active bids page uses,
 * but with a separate list and a separate fetch.
 */
#include "app/modules/bidding/view/my_placed_bids.h"

#include "app/modules/bidding/service/bid_service.h"
#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/ui_my_placed_bids.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kPlacedBidsFailed = QStringLiteral("Unable to load your bids");
}

MyPlacedBids::MyPlacedBids(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("MyPlacedBids"));
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(true, stack_);
  failed_ = fetchFailedBox(
      kPlacedBidsFailed, [this] { platform::launch(container_.read(biddingServiceProvider)->getMyBids(), "placed bids retry"); },
      QStringLiteral("RetryPlacedBids"), stack_);
  // Back works from construction, before there are bids. The callback is copied into the lambda
  // and tested when called, because calling an empty std::function throws.
  screen_ = new UIMyPlacedBids({.onBack = [back = navigation_.goBack] {
    if (back) back();
  }}, stack_);
  for (QWidget* view : {loading_, failed_, static_cast<QWidget*>(screen_)}) stack_->addWidget(view);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(biddingServiceProvider, this, [this] { refresh(); });
  refresh();
}

QWidget* MyPlacedBids::shown() const { return stack_->currentWidget(); }

void MyPlacedBids::refresh() {
  const AsyncValue<PlacedBidList>& bids = container_.read(biddingServiceProvider)->state().myPlacedBids;
  const PlacedBidList* list = bids.dataOrNull();
  // An empty list is not a missing one: with no bids placed, dataOrNull() still gives a list and
  // the screen is shown.
  if (!list) {
    if (bids.hasError()) explainFetchFailure(failed_, kPlacedBidsFailed, bids.errorPtr());
    stack_->setCurrentWidget(bids.hasError() ? failed_ : loading_);
    return;
  }
  // The inputs are passed as a whole set, so onBack is given again with the bids; left out, it
  // would be handed over empty.
  screen_->setInputs({.onBack = [back = navigation_.goBack] {
    if (back) back();
  }, .bids = *list});
  stack_->setCurrentWidget(screen_);
}
