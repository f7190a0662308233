/*
 * Lets a pharmacy make a bid order from the proposed products and its stock. The stack starts with
 * only a loading and a failure view; refresh() creates the form the first time the proposals are
 * available. From then on refresh() only passes new inputs to that form, whatever the proposals'
 * state becomes. Creating the order goes through the pharmacy bidding service as a reported action
 * that leaves the page on success.
 */
#include "app/modules/bidding/view/create_bid.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/bidding/service/pharma_bid_service.h"
#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/ui_create_bid.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kProposalsFailed = QStringLiteral("Unable to load the products to reorder");
}

CreateBid::CreateBid(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("CreateBidPage"));
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(true, stack_);
  failed_ = fetchFailedBox(
      kProposalsFailed,
      [this] {
        stack_->setCurrentWidget(loading_);  // until the answer, which shows the screen or the failure again
        platform::launch(service()->getReOrderProducts(), "reorder proposals retry");
      },
      QStringLiteral("RetryReorderProducts"), stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(failed_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(biddingPharmaServiceProvider, this, [this] { refresh(); });
  // Stock comes from a second service that may answer before or after the proposals, so both are
  // watched and either one runs the same refresh().
  container_.watch(stockManageMentServiceProvider, this, [this] { refresh(); });
  refresh();
}

QWidget* CreateBid::shown() const { return stack_->currentWidget(); }

std::shared_ptr<PharmaBidServiceNotifier> CreateBid::service() const {
  return container_.read(biddingPharmaServiceProvider);
}

// Safe to run in any order of answers: the inputs are built first, because both an existing form
// and a new one need them.
void CreateBid::refresh() {
  const StockList* stock = container_.read(stockManageMentServiceProvider)->state().allStockData.dataOrNull();
  // Stock that has not loaded is passed as nullopt, not as an empty list, so the two stay
  // distinct. Missing stock does not hold the form back; only missing proposals do.
  UICreateBidInputs inputs{
      .stocks = stock ? std::optional<StockList>(*stock) : std::nullopt,
      .onBack = navigation_.goBack,
      .onCreate =
          [this](QList<Json> items) {
            // The service is read at the moment of creation, and goBack is the success callback,
            // so a refused order leaves the form open with its entries.
            runReportedAction(this, service()->placeBidOrderFromReorder(std::move(items)), QStringLiteral("Bid created"),
                           QStringLiteral("Unable to create bid"), navigation_.goBack);
          },
  };
  // This check must come before the look at the proposals: a later failed or loading fetch would
  // otherwise replace the form the user is filling in.
  if (screen_) {
    screen_->setInputs(std::move(inputs));
    return;
  }
  const AsyncValue<ReorderProposalList>& proposals = service()->state().forReorder;
  const ReorderProposalList* list = proposals.dataOrNull();
  if (!list) {
    if (proposals.hasError()) explainFetchFailure(failed_, kProposalsFailed, proposals.errorPtr());
    stack_->setCurrentWidget(proposals.hasError() ? failed_ : loading_);
    return;
  }
  // Reached once per page, since screen_ is set here and the branch above returns from then on.
  screen_ = new UICreateBid(*list, std::move(inputs), stack_);
  stack_->addWidget(screen_);
  stack_->setCurrentWidget(screen_);
}
