/*
 * Shows the active bid orders to a distributor and sends the bids placed on their items. The
 * constructor stacks a loading view, a failure view and the bidding screen, then watches the
 * bidding service with refresh() as the callback. refresh() picks the view from the service's
 * state and hands the screen its data and callbacks. A bid travels the other way: the screen calls
 * onPlaceBid, placeBid() wraps it in sendBid(), and the reported action shows the outcome.
 */
#include "app/modules/bidding/view/bidding_page.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/bidding/service/bid_service.h"
#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/ui_bidding.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {
const QString kActiveBidsFailed = QStringLiteral("Unable to load bid orders");

// Keeps the service alive until its answer: a session change may discard it meanwhile.
QCoro::Task<> sendBid(std::shared_ptr<BidServiceNotifier> service, qint64 itemId, double amount) {
  co_await service->placeBid(itemId, amount);
}

// The business the session works for; its own bids are the ones the items show as the caller's.
std::optional<qint64> sessionBusiness(ProviderContainer& container) {
  const AuthData* session = container.read(authenticationServiceProvider)->state().dataOrNull();
  // Both steps may be absent, a session without data or a branch without a business; either gives
  // nullopt, so the id below is read only when it exists.
  if (!session || !session->branch.business) return std::nullopt;
  return session->branch.business->id;
}
}  // namespace

BiddingPage::BiddingPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("BiddingPage"));
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(true, stack_);
  // The retry reads the provider when it is pressed instead of keeping the service from
  // construction, so after a session change it reaches the current one.
  failed_ = fetchFailedBox(
      kActiveBidsFailed,
      [this] { platform::launch(container_.read(biddingServiceProvider)->getAllBidOrders(), "bid orders retry"); },
      QStringLiteral("RetryActiveBids"), stack_);
  screen_ = new UIBidding({}, stack_);
  // A QStackedWidget makes its first widget current, so loading_ goes in first and shows until
  // refresh() chooses.
  for (QWidget* view : {loading_, failed_, static_cast<QWidget*>(screen_)}) stack_->addWidget(view);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(biddingServiceProvider, this, [this] { refresh(); });
  refresh();
}

QWidget* BiddingPage::shown() const { return stack_->currentWidget(); }

// The list is tested first: an error decides the view only while there is no list, and with
// neither the loading view stays.
void BiddingPage::refresh() {
  const AsyncValue<BidOrderList>& orders = container_.read(biddingServiceProvider)->state().allActiveBids;
  const BidOrderList* list = orders.dataOrNull();
  if (!list) {
    if (orders.hasError()) explainFetchFailure(failed_, kActiveBidsFailed, orders.errorPtr());
    stack_->setCurrentWidget(orders.hasError() ? failed_ : loading_);
    return;
  }
  screen_->setInputs({
      .orders = *list,
      .business = sessionBusiness(container_),
      .onNavigate = [push = navigation_.push](const QString& path) {
        // The page may be given a navigation without push, and calling an empty std::function
        // throws.
        if (push) push(path);
      },
      .onPlaceBid = [this](qint64 itemId, double amount, std::function<void()> placed) {
        placeBid(itemId, amount, std::move(placed));
      },
  });
  stack_->setCurrentWidget(screen_);
}

void BiddingPage::placeBid(qint64 itemId, double amount, std::function<void()> placed) {
  // `placed` is the screen's own callback; it is passed on as the action's last argument, to run
  // once the bid went through.
  runReportedAction(this, sendBid(container_.read(biddingServiceProvider), itemId, amount), QStringLiteral("Bid placed"),
                 QStringLiteral("Unable to place bid"), std::move(placed));
}
