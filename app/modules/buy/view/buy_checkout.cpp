/*
 * Binds the cart screen to the purchase service. Each change of the service's state sends the
 * cart, its distributor, the subtotal and the tax to the screen again, and the screen's callbacks
 * go back to the service to change quantities or place the order. The service is read from the
 * container at each use, because a new session replaces it.
 */
#include "app/modules/buy/view/buy_checkout.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/buy/model/purchase_cart.h"
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/stock_management/view/stock_navigation.h"
#include "app_ui/src/sreens/buy_ui/ui_buy_checkout.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// The service goes with its session; the order keeps it alive until the backend has answered.
QCoro::Task<> placedBy(std::shared_ptr<ServiceProvider> service, PurchaseDetails details) {
  co_await service->checkout(std::move(details));
}

}  // namespace

// The lambda is only stored here. It looks up the router when an order has gone through, as by
// then the page sits in its window; without a router nothing happens.
BuyCheckout::BuyCheckout(ProviderContainer& container, QWidget* parent)
    : BuyCheckout(
          container,
          [this] {
            if (platform::Router* router = platform::Router::of(this)) router->go(QStringLiteral("/buy"));
          },
          parent) {}

BuyCheckout::BuyCheckout(ProviderContainer& container, std::function<void()> onPlaced, QWidget* parent)
    : QWidget(parent), container_(container), onPlaced_(std::move(onPlaced)) {
  setObjectName(QStringLiteral("BuyCheckout"));
  screen_ = new UIBuyCheckout({
      .onBack =
          [this] {
            if (platform::Router* router = platform::Router::of(this); router && router->canPop()) router->pop();
          },
      .onCheckoutStarted =
          [this] {
            const DistributorProductList cart = service()->state().cart;
            const auto& seller = service()->cartDistributor();
            container_.read(mixpanelServiceProvider)
                ->track(QString::fromLatin1(kPurchaseCheckoutStartedEvent),
                        {{QStringLiteral("nameofdistributor"), seller ? QVariant(seller->businessName) : QVariant()},
                         {QStringLiteral("lines"), cart.size()},
                         {QStringLiteral("total"), cartTotal(cart)}});
          },
      .onCheckout = [this](const PurchaseDetails& details) { placeOrder(details); },
      .onQuantity =
          [this](qint64 productId, qint64 quantity) {
            const auto buy = service();
            // Passes a copy because `line` points into the cart that the call is about to change.
            // A product that has no line any more is ignored.
            if (const DistributorProduct* line = cartLineFor(buy->state().cart, productId))
              buy->changeCartItemQuantity(quantity, DistributorProduct(*line));
          },
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_);

  container_.watch(buyServiceProvider, this, [this] { showCart(); });
  // Fills the screen once from the present state; later changes come through the watch.
  showCart();
}

std::shared_ptr<ServiceProvider> BuyCheckout::service() const { return container_.read(buyServiceProvider); }

void BuyCheckout::showCart() {
  const auto buy = service();
  const DistributorProductList& cart = buy->state().cart;
  screen_->setInputs({
      .cart = cart,
      .distributor = buy->cartDistributor(),
      .subtotal = cartSubtotal(cart),
      .tax = cartTax(cart),
  });
}

void BuyCheckout::placeOrder(const PurchaseDetails& details) {
  // `details` is copied into the coroutine, so the caller's object need not outlive this call.
  runReportedAction(this, placedBy(service(), details), QStringLiteral("Purchase made succesfully"),
                 QStringLiteral("Failed : Lower quantity available"), onPlaced_);
}
