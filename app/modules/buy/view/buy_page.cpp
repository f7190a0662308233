/*
 * Picks one of four stacked views for the distributor page: loading, failed, denied or the list
 * itself. Both the purchase service and the session are watched, and a change of either runs
 * `refresh`, which looks at the list first, then at the business, and fills the screen only when
 * both allow it. Retrying starts the service's `init` again, whose new state comes back through
 * the same watch.
 */
#include "app/modules/buy/view/buy_page.h"

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/bidding/service/pharma_bid_service.h"
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/buy/view/buy_access.h"
#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app/modules/local_storage/storage.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/buy_ui/denied_view.h"
#include "app_ui/src/sreens/buy_ui/ui_buy.h"
#include "configuration/src/roles_utils.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kDistributorListFailed = QStringLiteral("Unable to load distributors");
}

BuyPage::BuyPage(ProviderContainer& container, StockNavigation navigation, std::function<QWidget*()> cartButton,
                 QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("BuyPage"));
  // Read once and used only while there is no session. With storage not initialised it stays
  // empty, so without a session the business is unknown and a loaded list leads to the denied
  // view.
  if (LocalStorage::instance().isInitialized()) storedBranch_ = LocalStorage::instance().nosql().branch();
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(true, stack_);
  failed_ = fetchFailedBox(
      kDistributorListFailed, [this] { platform::launch(container_.read(buyServiceProvider)->init(), "distributors retry"); },
      QStringLiteral("RetryDistributors"), stack_);
  // Copies the navigation function instead of capturing the page, so the handler does not depend
  // on `this`.
  denied_ = deniedView([go = navigation_.go] { go(QStringLiteral("/")); }, stack_);
  screen_ = new UIBuy({}, cartButton ? cartButton() : nullptr, stack_);
  for (QWidget* view : {loading_, failed_, denied_, static_cast<QWidget*>(screen_)}) stack_->addWidget(view);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(buyServiceProvider, this, [this] { refresh(); });
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  // Nothing of it is shown here: watching creates the pharmacy's bidding service, so its bid orders and
  // reorder proposals are on their way before "My Bids" is opened.
  container_.watch(biddingPharmaServiceProvider, this, [] {});
  refresh();
}

QWidget* BuyPage::shown() const { return stack_->currentWidget(); }

void BuyPage::refresh() {
  const AsyncValue<DistributorList>& distributors = container_.read(buyServiceProvider)->state().distributors;
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  const DistributorList* list = distributors.dataOrNull();
  // Data decides before error or loading: as long as the state offers a list, that list is used.
  // Only without one does the page tell failure from loading.
  if (!list) {
    if (distributors.hasError()) explainFetchFailure(failed_, kDistributorListFailed, distributors.errorPtr());
    stack_->setCurrentWidget(distributors.hasError() ? failed_ : loading_);
    return;
  }
  const std::optional<Business> business = currentBusiness(session.dataOrNull(), storedBranch_);
  // Checked after the list, so a business that may not buy still sees the loading or failed view
  // first; an unknown business counts as not a pharmacy.
  if (!isPharmacy(business)) {
    stack_->setCurrentWidget(denied_);
    return;
  }
  const QStringList roles = sessionRoles(session.dataOrNull());
  screen_->setInputs({
      .distributors = distributorsShownTo(*list, isTestBusiness(business)),
      .onTapDistributor = [push = navigation_.push](qint64 id) { push(QStringLiteral("/buy/%1").arg(id)); },
      .showDistributors = showDistributorsAction(roles),
      .showBids = showBidsAction(roles),
      .onMyBids = [push = navigation_.push] { push(QStringLiteral("/buy/mybids")); },
  });
  stack_->setCurrentWidget(screen_);
}
