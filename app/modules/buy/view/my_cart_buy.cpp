/*
 * A button that shows the number of cart lines and opens the cart page. It watches the purchase
 * service for the count, while a click builds a new `BuyCheckout` and hands it to `openPage`,
 * which from then on must own or delete it.
 */
#include "app/modules/buy/view/my_cart_buy.h"

#include "app/modules/buy/service/buy_service.h"
#include "app/modules/buy/view/buy_checkout.h"
#include "app_ui/src/sreens/buy_ui/cart_icons.h"
#include "app_ui/theme/color_scheme.h"
#include "platform/provider.h"
#include "platform/router/router.h"

MyCartBuy::MyCartBuy(ProviderContainer& container, QWidget* parent)
    : MyCartBuy(
          container,
          [this](QWidget* page) {
            // The page has no parent, so without a router to take it over it would leak.
            if (platform::Router* router = platform::Router::of(this)) router->pushPage(page);
            else page->deleteLater();
          },
          parent) {}

MyCartBuy::MyCartBuy(ProviderContainer& container, std::function<void(QWidget* page)> openPage, QWidget* parent)
    : QToolButton(parent), container_(container) {
  setObjectName(QStringLiteral("MyCartBuy"));
  setToolTip(QStringLiteral("Cart"));
  setCursor(Qt::PointingHandCursor);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIcon(CartIcons::cart(Qt::white));
  setIconSize(QSize(24, 24));
  setMinimumSize(56, 56);
  setStyleSheet(QStringLiteral("QToolButton#MyCartBuy { background: %1; color: white; border: none; border-radius: 16px;"
                               " padding: 0 18px; font-size: 16px; font-weight: 600; }"
                               "QToolButton#MyCartBuy:hover { background: %2; }")
                    .arg(QColor::fromRgba(AppColors::brand).name(), QColor::fromRgba(AppColors::brand).lighter(115).name()));
  connect(this, &QToolButton::clicked, this, [this, openPage = std::move(openPage)] {
    if (openPage) openPage(new BuyCheckout(container_));
  });
  container_.watch(buyServiceProvider, this, [this] { showCount(); });
  showCount();
}

void MyCartBuy::showCount() {
  const qsizetype lines = container_.read(buyServiceProvider)->state().cart.size();
  // Counts lines, not units: a line of five units shows 1. An empty cart shows the icon alone.
  setText(lines > 0 ? QString::number(lines) : QString());
  // The width depends on the text, so it is fitted again after each change.
  adjustSize();
}
