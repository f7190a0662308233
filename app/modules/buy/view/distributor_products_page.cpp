/*
 * Walks one distributor's catalogue through its stages and shows the matching view. `showScreen`
 * tests them in a fixed order: no entry for the distributor, loading, failed, distributor not in
 * the list, business not a pharmacy, and only then the products. Changes of the purchase service
 * and of the session both lead there, and the former first lets `fetch_` ask for the catalogue
 * again if the number of catalogues changed. The two retry buttons differ: one refetches this
 * catalogue, the other the distributor list it depends on.
 */
#include "app/modules/buy/view/distributor_products_page.h"

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/buy/view/buy_access.h"
#include "app/modules/app/view/fetch_failure_reason.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app/modules/local_storage/storage.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/buy_ui/denied_view.h"
#include "app_ui/src/sreens/buy_ui/ui_distributor_products.h"
#include "app_ui/src/sreens/dashboard_ui/activity_indicator.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kProductsFailed = QStringLiteral("Unable to load products");
const QString kDistributorsFailed = QStringLiteral("Unable to load distributors");

// Holds the service until its answer arrives, whatever happens to the page meanwhile.
QCoro::Task<> refetchCatalogue(std::shared_ptr<ServiceProvider> service, qint64 did) { co_await service->getDistProducts(did, true); }

QWidget* distributorSpinner(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("WaitingForDistributor"));
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(new ActivityIndicator(36, box), 0, Qt::AlignCenter);
  return box;
}
}  // namespace

DistributorProductsPage::DistributorProductsPage(ProviderContainer& container, qint64 did, StockNavigation navigation,
                                                 std::function<QWidget*()> cartButton, QWidget* parent)
    : QWidget(parent), container_(container), did_(did), navigation_(std::move(navigation)),
      cartButton_(std::move(cartButton)) {
  setObjectName(QStringLiteral("DistributorProductsPage"));
  // Fallback for the pharmacy check while there is no session; read once, so a later change in
  // storage is not noticed by this page.
  if (LocalStorage::instance().isInitialized()) storedBranch_ = LocalStorage::instance().nosql().branch();
  stack_ = new QStackedWidget(this);
  waiting_ = distributorSpinner(stack_);
  loading_ = loadingScreen(true, stack_);
  // `true` asks for a fetch whatever the entry holds. The service is read at the click, so a retry
  // after a session change reaches the current one.
  failed_ = fetchFailedBox(
      kProductsFailed,
      [this] { platform::launch(container_.read(buyServiceProvider)->getDistProducts(did_, true), "catalogue retry"); },
      QStringLiteral("RetryDistributorProducts"), stack_);
  // Without a list there is no entry to refetch, so this retry starts at `init`; the catalogue
  // follows once the list has arrived.
  distributorsFailed_ = fetchFailedBox(
      kDistributorsFailed, [this] { platform::launch(container_.read(buyServiceProvider)->init(), "distributors retry"); },
      QStringLiteral("RetryDistributors"), stack_);
  denied_ = deniedView([go = navigation_.go] { go(QStringLiteral("/")); }, stack_);
  for (QWidget* view : {waiting_, loading_, failed_, distributorsFailed_, denied_}) stack_->addWidget(view);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  container_.watch(buyServiceProvider, this, [this] {
    fetch_->stateChanged();
    showScreen();
  });
  container_.watch(authenticationServiceProvider, this, [this] { showScreen(); });
  fetch_.emplace(container_, did_);
  showScreen();
}

QWidget* DistributorProductsPage::shown() const { return stack_->currentWidget(); }

void DistributorProductsPage::showScreen() {
  const PurchaseState& state = container_.read(buyServiceProvider)->state();
  const auto entry = state.distributorProducts.constFind(did_);
  if (entry == state.distributorProducts.cend()) {
    // Without a distributor list there will be no entry: say so rather than wait for ever.
    if (state.distributors.hasError()) {
      explainFetchFailure(distributorsFailed_, kDistributorsFailed, state.distributors.errorPtr());
      stack_->setCurrentWidget(distributorsFailed_);
    } else {
      stack_->setCurrentWidget(waiting_);
    }
    return;
  }
  // The loading and error cases must return before the inputs are built, where
  // `*entry->dataOrNull()` is dereferenced without a check.
  if (entry->isLoading()) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  if (entry->hasError()) {
    explainFetchFailure(failed_, kProductsFailed, entry->errorPtr());
    stack_->setCurrentWidget(failed_);
    return;
  }
  const DistributorList* distributors = state.distributors.dataOrNull();
  // The default iterator only fills in for a missing list; `!distributors` is tested first below,
  // so it is not compared.
  const auto distributor = distributors ? std::find_if(distributors->begin(), distributors->end(),
                                                       [this](const Distributor& d) { return d.id == did_; })
                                        : DistributorList::const_iterator();
  // A catalogue may be present while its distributor is not; the page then waits, since the screen
  // needs both.
  if (!distributors || distributor == distributors->end()) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  if (!isPharmacy(currentBusiness(session.dataOrNull(), storedBranch_))) {
    stack_->setCurrentWidget(denied_);
    return;
  }
  // Tapping product 12 of distributor 7 pushes "/buy/7/12". `onRefresh` returns the task itself,
  // so the screen can tell when the refetch has ended.
  UIDistributorProductsInputs inputs{
      .products = *entry->dataOrNull(),
      .distributor = *distributor,
      .onTapProduct = [push = navigation_.push, did = did_](qint64 pid) { push(QStringLiteral("/buy/%1/%2").arg(did).arg(pid)); },
      .onBack = navigation_.goBack,
      .onRefresh = [this] { return refetchCatalogue(container_.read(buyServiceProvider), did_); },
  };
  // Created once, on the first full set of inputs; afterwards the same widget takes the new ones.
  if (!screen_) {
    screen_ = new UIDistributorProducts(std::move(inputs), cartButton_ ? cartButton_() : nullptr, stack_);
    stack_->addWidget(screen_);
  } else {
    screen_->setInputs(std::move(inputs));
  }
  stack_->setCurrentWidget(screen_);
}
