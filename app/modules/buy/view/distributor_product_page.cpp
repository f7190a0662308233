/*
 * Shows one product by looking up three things in the purchase state: the distributor's catalogue,
 * the product in it and the distributor in the list. If one is absent the page falls back to a
 * blank or loading view; otherwise it hands the screen copies of them with the cart line and the
 * refusals. Add and quantity actions go to the service, whose changed state runs `refresh` again
 * through the watch.
 */
#include "app/modules/buy/view/distributor_product_page.h"

#include "app/modules/buy/model/purchase_cart.h"
#include "app/modules/buy/service/buy_service.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/buy_ui/ui_dist_product.h"
#include "platform/provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

DistributorProductPage::DistributorProductPage(ProviderContainer& container, qint64 did, qint64 pid,
                                               StockNavigation navigation, std::function<QWidget*()> cartButton,
                                               QWidget* parent)
    : QWidget(parent), container_(container), did_(did), pid_(pid), navigation_(std::move(navigation)),
      cartButton_(std::move(cartButton)) {
  setObjectName(QStringLiteral("DistributorProductPage"));
  stack_ = new QStackedWidget(this);
  // Stands for the cases without a product to show, a failed catalogue included, as this page has
  // no retry view.
  empty_ = new QWidget(stack_);
  empty_->setObjectName(QStringLiteral("NoProduct"));
  loading_ = loadingScreen(true, stack_);
  stack_->addWidget(empty_);
  stack_->addWidget(loading_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  // Opened by its address, the page has no catalogue page below it to have fetched the products.
  container_.watch(buyServiceProvider, this, [this] {
    fetch_->stateChanged();
    refresh();
  });
  fetch_.emplace(container_, did_);
  refresh();
}

QWidget* DistributorProductPage::shown() const { return stack_->currentWidget(); }

void DistributorProductPage::refresh() {
  // The local pointer keeps the service, and with it `state`, alive until the method ends.
  const auto service = container_.read(buyServiceProvider);
  const PurchaseState& state = service->state();
  const auto entry = state.distributorProducts.constFind(did_);
  if (entry == state.distributorProducts.cend() || !entry->hasData()) {
    stack_->setCurrentWidget(entry != state.distributorProducts.cend() && entry->isLoading() ? loading_ : empty_);
    return;
  }
  const DistributorProductList& products = *entry->dataOrNull();
  const auto product = std::find_if(products.begin(), products.end(),
                                    [this](const DistributorProduct& p) { return p.productId == pid_; });
  const DistributorList* distributors = state.distributors.dataOrNull();
  // With no distributor list the iterator is a mere placeholder; the check below tests
  // `!distributors` before it compares, so the placeholder is never compared.
  const auto distributor = distributors ? std::find_if(distributors->begin(), distributors->end(),
                                                       [this](const Distributor& d) { return d.id == did_; })
                                        : DistributorList::const_iterator();
  if (product == products.end() || !distributors || distributor == distributors->end()) {
    stack_->setCurrentWidget(empty_);
    return;
  }

  const DistributorProduct* line = cartLineFor(state.cart, pid_);
  UIDistProductInputs inputs{
      .product = *product,
      .distributor = *distributor,
      .cartLine = line ? std::optional<DistributorProduct>(*line) : std::nullopt,
      .addRefusal = addToCartRefusal(state.cart, service->cartDistributor(), *distributor),
      .oneMoreRefusal = line ? oneMoreUnitRefusal(*line) : std::nullopt,
      // The service of the moment: a session change replaces it (and empties the cart).
      .onAdd = [this, chosen = *product, seller = *distributor] {
        // `chosen` and `seller` are copies, because the state they were found in may have been
        // replaced by the time of the click.
        container_.read(buyServiceProvider)->addItemToCart(chosen, seller);
      },
      .onQuantity = [this, chosen = *product](qint64 quantity) {
        container_.read(buyServiceProvider)->changeCartItemQuantity(quantity, chosen);
      },
      .onBack = navigation_.goBack,
  };
  // Built on first use because it needs a real product; later changes reuse the widget, so
  // `cartButton_` is called at most once.
  if (!screen_) {
    screen_ = new UIDistProduct(std::move(inputs), cartButton_ ? cartButton_() : nullptr, stack_);
    stack_->addWidget(screen_);
  } else {
    screen_->setInputs(std::move(inputs));
  }
  stack_->setCurrentWidget(screen_);
}
