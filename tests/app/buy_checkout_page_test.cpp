/*
 * Drives the cart page and the delivery confirmation opened from it with mouse clicks, against a
 * backend whose answers each test supplies, and checks the widgets, the purchase service and the
 * requests sent. SetUp signs in and answers the distributor list; a test then fills the cart,
 * opens the page and checks out, in that order, because checking out clicks through the page
 * pointer that opening sets. The page and the test read the same service from the container, so a
 * click shows up in the cart state and a change made through the service shows up on screen.
 */
#include "analytics_recorder.h"
#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/buy/view/buy_checkout.h"
#include "app/modules/buy/view/my_cart_buy.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/buy_ui/cart_card.h"
#include "app_ui/src/sreens/buy_ui/pick_delivery.h"
#include "app_ui/src/sreens/buy_ui/ui_buy_checkout.h"
#include "platform/clock.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using platform::testing::drainEvents;
using namespace session_testing;

namespace {

DistributorProduct catalogueProduct(qint64 id, double price, std::optional<double> tax = std::nullopt) {
  DistributorProduct p;
  p.productId = id;
  p.name = QStringLiteral("Product %1").arg(id);
  p.price = price;
  p.quantity = 20;
  p.taxAmount = tax;
  return p;
}

class BuyCheckoutPageTest : public SessionTest {
 protected:
  void SetUp() override {
    // The recorder goes in before the sign-in, so the test can read back the events that the cart
    // and the checkout report.
    container().read(mixpanelServiceProvider)->setState(AnalyticsClientState::data(analytics));
    signIn();
    buy();  // created with the session: lists the distributors first
    answer("/users/distributors", R"([{"id": 7, "business_name": "Dawa Distributors", "business_address": "Moi Avenue"}])");
    window.resize(700, 900);
    window.show();
  }

  std::shared_ptr<ServiceProvider> buy() { return container().read(buyServiceProvider); }

  // 3 x 100.0 taxed 16.0 and 1 x 50.0 untaxed, ordered from distributor 7.
  void fillCart() {
    Distributor seller;
    seller.id = 7;
    seller.businessName = QStringLiteral("Dawa Distributors");
    buy()->addItemToCart(catalogueProduct(10, 100.0, 16.0), seller);
    buy()->addItemToCart(catalogueProduct(30, 50.0), seller);
    // Product 10 is the first line both by order of addition and by id, so the indexes 0 and 1
    // used in the tests hold even though a quantity change sorts the cart by id.
    buy()->changeCartItemQuantity(3, buy()->state().cart.at(0));
  }

  // The window is the page's parent and deletes it, so the returned pointer is only borrowed. The
  // callback counts the orders the page reports as placed.
  BuyCheckout* openCart() {
    page = new BuyCheckout(container(), [this] { ++placed; }, &window);
    page->resize(window.size());
    page->show();
    drainEvents();
    return page;
  }

  // Needs openCart() first. The confirmation is looked up from the window, and the result is null
  // if the click opened none.
  PickDelivery* checkOut() {
    QTest::mouseClick(page->screen()->checkOutButton(), Qt::LeftButton);
    drainEvents();
    return window.findChild<PickDelivery*>();
  }

  // No label gives nullopt, which keeps "no toast" apart from a toast with empty text.
  std::optional<QString> toast() const {
    auto* text = window.findChild<QLabel*>("ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }

  QList<qint64> cartIds() {
    QList<qint64> ids;
    for (const DistributorProduct& line : buy()->state().cart) ids << line.productId;
    return ids;
  }

  // Fixes "today" for the delivery date: 5 March 2025 is sent as "2025-3-5", without padding
  // zeros.
  platform::FixedClock clock{QDateTime(QDate(2025, 3, 5), QTime(9, 30))};
  std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
  QWidget window;
  BuyCheckout* page = nullptr;
  int placed = 0;
};

TEST_F(BuyCheckoutPageTest, SumsTheCartAndConfirmsItsTotal) {
  fillCart();
  openCart();
  UIBuyCheckout* screen = page->screen();
  // Subtotal 3 x 100 + 1 x 50 = 350, tax 3 x 16 = 48 with nothing for the untaxed line, total 398.
  EXPECT_EQ(screen->subtotalText()->text(), "Ksh 350.00");
  EXPECT_EQ(screen->taxText()->text(), "Ksh 48.00");
  EXPECT_EQ(screen->totalText()->text(), "Ksh 398.00");
  EXPECT_EQ(screen->findChild<QLabel*>("CartSellerName")->text(), "Dawa Distributors");
  ASSERT_EQ(screen->cards().size(), 2);
  // Cards show one decimal and the summary two, and the texts are compared exactly.
  EXPECT_EQ(screen->cards()[0]->itemPrice()->text(), "Item price : KSh 100.0");
  EXPECT_EQ(screen->cards()[0]->lineTotal()->text(), "Total : KSh 300.0");

  PickDelivery* confirm = checkOut();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>("PickDeliveryTotal")->text(), "Ksh 398.0");
  ASSERT_FALSE(analytics->events.isEmpty());
  EXPECT_EQ(analytics->events.back().first, kPurchaseCheckoutStartedEvent);
  for (const auto& sent : http->requests())  // the start is told to nobody outside
    EXPECT_TRUE(sent.url.toString().startsWith(AppConfig::instance().baseUrl));
}

TEST_F(BuyCheckoutPageTest, CardControlsChangeTheCartAndTheLastDeleteEmptiesTheScreen) {
  fillCart();
  openCart();
  // Card 1 is product 30: going from one unit to two adds 50, so the subtotal rises from 350 to
  // 400.
  QTest::mouseClick(page->screen()->cards()[1]->plusButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(buy()->state().cart.at(1).cartQuantity, 2);
  EXPECT_EQ(page->screen()->subtotalText()->text(), "Ksh 400.00");

  QTest::mouseClick(page->screen()->cards()[0]->minusButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(buy()->state().cart.at(0).cartQuantity, 2);

  QTest::mouseClick(page->screen()->cards()[0]->deleteButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(cartIds(), QList<qint64>{30});
  // Product 30 has moved up to index 0 now that product 10 is gone, so the same index is clicked
  // again.
  QTest::mouseClick(page->screen()->cards()[0]->deleteButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(cartIds().isEmpty());
  EXPECT_TRUE(page->screen()->cards().isEmpty());
  EXPECT_FALSE(page->screen()->bottomPanel()->isVisible());
}

TEST_F(BuyCheckoutPageTest, CartButtonCountsLinesAndOpensTheCart) {
  // Collects the page the button hands over instead of showing it; the test therefore deletes that
  // page itself at the end.
  QList<QWidget*> opened;
  auto* button = new MyCartBuy(container(), [&](QWidget* p) { opened << p; }, &window);
  button->show();
  EXPECT_EQ(button->text(), "");
  EXPECT_EQ(button->toolTip(), "Cart");
  fillCart();  // two lines, 4 units
  // Product 30 goes to 4 units beside 3 of product 10. The label must stay at 2, which a count of
  // units would not give.
  buy()->changeCartItemQuantity(4, buy()->state().cart.at(1));  // now 7 units
  EXPECT_EQ(button->text(), "2");

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  auto* cart = qobject_cast<BuyCheckout*>(opened[0]);
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->screen()->cards().size(), 2);
  delete cart;
}

TEST_F(BuyCheckoutPageTest, AnUntouchedConfirmationOrdersByMpesaInTheMorningToday) {
  fillCart();
  openCart();
  // Nothing is chosen in the confirmation, so the request body shows its defaults.
  QTest::mouseClick(checkOut()->placeOrderButton(), Qt::LeftButton);
  drainEvents();
  const int sent = pendingIndex("/orders/place", "POST");
  // Stops here when no order is pending, since the index is used on the request list next.
  ASSERT_GE(sent, 0);
  const Json body = Json::parse(http->requests()[sent].body.toStdString());
  EXPECT_EQ(body["payment_type"], "MPESA");
  EXPECT_EQ(body["delivery_period"], "MORNING");
  EXPECT_EQ(body["delivery_date"], "2025-3-5");
  EXPECT_EQ(body["payment_amount"], 398.0);
  EXPECT_EQ(openLoadingCount(&window), 1);

  answer("/orders/place", R"({"id": 501})");
  EXPECT_EQ(openLoadingCount(&window), 0);
  EXPECT_EQ(toast(), "Purchase made succesfully");
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(cartIds().isEmpty());
}

TEST_F(BuyCheckoutPageTest, ARefusedOrderKeepsTheCartAndTheScreenAndSaysWhy) {
  fillCart();
  openCart();
  QTest::mouseClick(checkOut()->placeOrderButton(), Qt::LeftButton);
  drainEvents();
  // The toast puts a fixed first line above the backend's own message.
  answer("/orders/place", R"({"message": "Only 2 of Product 10 available"})", 400);
  EXPECT_EQ(openLoadingCount(&window), 0);
  EXPECT_EQ(toast(), "Failed : Lower quantity available\nOnly 2 of Product 10 available");
  EXPECT_EQ(placed, 0);
  EXPECT_EQ(cartIds(), (QList<qint64>{10, 30}));
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->screen()->cards().size(), 2);
}

TEST_F(BuyCheckoutPageTest, ThePageGoingAwayMidOrderLeavesNoOverlay) {
  fillCart();
  openCart();
  QTest::mouseClick(checkOut()->placeOrderButton(), Qt::LeftButton);
  drainEvents();
  ASSERT_EQ(openLoadingCount(&window), 1);
  // The order is still unanswered here. The overlay has to go together with the page, or it would
  // keep covering the window.
  delete page;
  drainEvents();
  EXPECT_EQ(openLoadingCount(&window), 0);

  answer("/orders/place", R"({"id": 501})");  // answered after all: nothing to show it on
  EXPECT_EQ(placed, 0);
  EXPECT_FALSE(toast());
  // The service, not the page, carries the order through, so the cart is emptied even though the
  // page's callback never ran.
  EXPECT_TRUE(cartIds().isEmpty());
}

}  // namespace
