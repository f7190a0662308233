// Buying against the real backend, the way a pharmacist does it in the window: Uzima's owner opens
// "Buy", taps Medisource, opens two products from the catalogue and adds them, raises one line in the
// cart, confirms a delivery day and places the order. It is waiting on both sides, and Medisource's
// shelf has not moved (stock leaves with the distributor's answer, not with the order).

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/buy/view/buy_checkout.h"
#include "app/modules/buy/view/buy_page.h"
#include "app/modules/buy/view/distributor_product_page.h"
#include "app/modules/buy/view/distributor_products_page.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app/router/app_router_host.h"
#include "app_ui/src/sreens/buy_ui/distributor_products_model.h"
#include "app_ui/src/sreens/buy_ui/ui_buy.h"
#include "app_ui/src/sreens/buy_ui/ui_distributor_products.h"
#include "configuration/src/environment.h"
#include "e2e_fixture.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <map>

using platform::testing::awaitTask;

namespace {

const QString kPharmacy = QStringLiteral("owner@uzima.example");
const QString kDistributor = QStringLiteral("owner@medisource.example");

class BuyEndToEnd : public e2e::EndToEndTest {
 protected:
  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }
  // Valid only once a login has put data in the state; the pointer is dereferenced without a
  // check.
  const AuthData& session() { return *auth()->state().dataOrNull(); }

  // Builds the client from the current session each time, so after the switch to the distributor
  // the same helper asks with the distributor's token and branch.
  Json get(const QString& path) {
    ApiProvider api(AppConfig::instance().baseUrl, container().read(httpTransportProvider), session().branch.id);
    return awaitTask(api.get(path, session().tokenData.accessToken));
  }

  // Units the distributor offers, per product, as its catalogue lists them.
  std::map<qint64, QString> offeredUnits(qint64 distributorId) {
    // Quantities stay as the text the backend sends, so the later comparison of two such maps is
    // exact, with no rounding. Should a product be listed twice, its last entry counts.
    std::map<qint64, QString> units;
    for (const Json& entry : get(QStringLiteral("/stock/distributor/%1").arg(distributorId)))
      units[entry["product_id"].get<qint64>()] = QString::fromStdString(entry["quantity"].get<std::string>());
    return units;
  }

  // The shown button named `name` under `root`, once there is one.
  QAbstractButton* waitForButton(QWidget* root, const QString& name) {
    QAbstractButton* found = nullptr;
    // Polls because buttons appear with pages, dialogs and loaded data. Hidden or disabled ones
    // are passed over, and the result stays null if the wait runs out.
    e2e::waitUntil([&] {
      for (QAbstractButton* button : root->findChildren<QAbstractButton*>(name))
        if (button->isVisible() && button->isEnabled()) found = button;
      return found != nullptr;
    });
    return found;
  }

  // The router's current page may be the wanted widget itself or a wrapper around it. findChild
  // looks only at descendants, so the page itself is tried second.
  template <class Page>
  Page* waitForPage(platform::Router* router) {
    Page* page = nullptr;
    e2e::waitUntil([&] { return (page = qobject_cast<Page*>(router->currentPage()->findChild<Page*>())) ||
                                (page = qobject_cast<Page*>(router->currentPage())); });
    return page;
  }
};

// The order is placed entirely through the window; the API is read only to compare the stock
// before and after and to see the order from both sides.
TEST_F(BuyEndToEnd, APharmacyOrdersFromTheCatalogueAndBothSidesSeeTheOrderWaiting) {
  QWidget window;
  window.resize(1200, 760);
  auto* layout = new QVBoxLayout(&window);
  // Owned by the window, which lives on the stack, so the whole widget tree goes when the test
  // returns, also after a failed assertion.
  auto* host = new AppRouterHost(container(), &window);
  layout->addWidget(host);
  window.show();
  awaitTask(auth()->newLogin(kPharmacy, e2e::server().demoPassword()));
  platform::Router* router = host->router();
  // The login leads to "/" first. Going to "/buy" before that has happened could be undone by the
  // late move.
  ASSERT_TRUE(e2e::waitUntil([&] { return router->location() == "/"; }));

  router->go(QStringLiteral("/buy"));
  auto* buy = waitForPage<BuyPage>(router);
  ASSERT_NE(buy, nullptr);
  qint64 medisource = 0;
  // While the distributors are still loading the list is null and an empty one stands in, so the
  // poll simply goes round again. The wait sets `medisource` as it runs, and ends only when the
  // tile for that id can be clicked.
  ASSERT_TRUE(e2e::waitUntil([&] {
    const DistributorList* listed = container().read(buyServiceProvider)->state().distributors.dataOrNull();
    for (const Distributor& d : listed ? *listed : DistributorList())
      if (d.businessName == "Medisource Distributors") medisource = d.id;
    return medisource != 0 && buy->screen()->tile(medisource) && buy->screen()->tile(medisource)->isVisible();
  }));
  // Taken before anything is bought, as the yardstick for the check that ordering leaves the
  // distributor's stock alone.
  const std::map<qint64, QString> before = offeredUnits(medisource);
  QTest::mouseClick(buy->screen()->tile(medisource), Qt::LeftButton);
  ASSERT_TRUE(e2e::waitUntil([&] { return router->location() == QStringLiteral("/buy/%1").arg(medisource); }));

  auto* catalogue = waitForPage<DistributorProductsPage>(router);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(e2e::waitUntil([&] { return catalogue->screen() && catalogue->screen()->model()->rowCount() > 0; }));
  // Two products with units to spare, tapped in the list and added on their own pages.
  std::vector<qint64> chosen;
  // `chosen` holds row numbers, not product ids. The search stops at two rows, and ten units or
  // more leave room for the extra unit added in the cart.
  for (int row = 0; row < catalogue->screen()->model()->rowCount() && chosen.size() < 2; ++row)
    if (catalogue->screen()->model()->product(row).quantity >= 10) chosen.push_back(row);
  ASSERT_EQ(chosen.size(), 2u);
  std::vector<qint64> productIds;
  for (qint64 row : chosen) {
    QListView* list = catalogue->screen()->list();
    const QModelIndex index = catalogue->screen()->model()->index(int(row));
    // The product id is read from the row before the click, because it is needed to recognise the
    // route the click leads to.
    productIds.push_back(catalogue->screen()->model()->product(int(row)).productId);
    // A row outside the visible part has a rectangle outside the viewport, so the list must scroll
    // before the click position is worked out.
    list->scrollTo(index);
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates,
    // so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    const QString productRoute = QStringLiteral("/buy/%1/%2").arg(medisource).arg(productIds.back());
    ASSERT_TRUE(e2e::waitUntil([&] { return router->location() == productRoute; }));
    auto* product = waitForPage<DistributorProductPage>(router);
    ASSERT_NE(product, nullptr);
    QAbstractButton* add = waitForButton(product, QStringLiteral("AddToCart"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_NE(waitForButton(product, QStringLiteral("CartPlus")), nullptr) << "the line is in the cart";
    // Back to the catalogue, and wait for it, because the next round clicks a row in that same
    // list.
    router->pop();
    ASSERT_TRUE(e2e::waitUntil([&] { return router->location() == QStringLiteral("/buy/%1").arg(medisource); }));
  }

  // The cart, opened from its floating button: the first line raised to 2 units.
  QAbstractButton* cartButton = waitForButton(router->currentPage(), QStringLiteral("MyCartBuy"));
  ASSERT_NE(cartButton, nullptr);
  EXPECT_EQ(cartButton->text(), "2");
  QTest::mouseClick(cartButton, Qt::LeftButton);
  auto* cart = waitForPage<BuyCheckout>(router);
  ASSERT_NE(cart, nullptr);
  QAbstractButton* plus = waitForButton(cart, QStringLiteral("CartCardPlus"));
  ASSERT_NE(plus, nullptr);
  QTest::mouseClick(plus, Qt::LeftButton);
  e2e::keepPictures(&window, QStringLiteral("buy-cart"));
  // Each product was added once, so the cart holds 1 + 1 units and the plus makes 3. Only the sum
  // is checked, so it doesn't matter which line comes first in the cart.
  ASSERT_TRUE(e2e::waitUntil([&] {
    const DistributorProductList lines = container().read(buyServiceProvider)->state().cart;
    return lines.size() == 2 && lines[0].cartQuantity + lines[1].cartQuantity == 3;
  }));

  // Checked out with delivery three days ahead, picked in the calendar.
  QAbstractButton* checkOut = waitForButton(cart, QStringLiteral("CheckOut"));
  ASSERT_NE(checkOut, nullptr);
  QTest::mouseClick(checkOut, Qt::LeftButton);
  // Searched from the window and not from the cart page, since the confirmation need not be a
  // child of that page.
  QAbstractButton* date = waitForButton(&window, QStringLiteral("DeliveryDate"));
  ASSERT_NE(date, nullptr);
  QTest::mouseClick(date, Qt::LeftButton);
  QCalendarWidget* calendar = nullptr;
  ASSERT_TRUE(e2e::waitUntil([&] { return (calendar = window.findChild<QCalendarWidget*>("DeliveryCalendar")); }));
  const QDate delivery = QDate::currentDate().addDays(3);
  calendar->setSelectedDate(delivery);
  // Setting the date in code doesn't emit activated, which Qt sends when the user presses Enter or
  // double-clicks a day. It is emitted here to stand for that choice.
  emit calendar->activated(delivery);
  QAbstractButton* place = waitForButton(&window, QStringLiteral("PlaceOrder"));
  ASSERT_NE(place, nullptr);
  e2e::keepPictures(&window, QStringLiteral("buy-confirm"));
  QTest::mouseClick(place, Qt::LeftButton);

  // The page is looked for only once the location is right, because && stops at the first false
  // part.
  ASSERT_TRUE(e2e::waitUntil([&] { return router->location() == "/buy" && waitForPage<BuyPage>(router); }));
  EXPECT_TRUE(container().read(buyServiceProvider)->state().cart.isEmpty());
  const auto* toast = window.findChild<QLabel*>(QStringLiteral("ToastText"));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "Purchase made succesfully");

  // Waiting at the pharmacy, with the units it asked for.
  const Json mine = get(QStringLiteral("/orders/myorders"));
  ASSERT_FALSE(mine.empty());
  // Refers into `mine`, which therefore has to stay alive to the end of the test. The last entry
  // is taken as the newest order; the distributor and the two lines below confirm it.
  const Json& placed = mine.back();
  EXPECT_EQ(placed["order_status"], "PENDING");
  EXPECT_EQ(placed["ordered_to"]["id"].get<qint64>(), medisource);
  ASSERT_EQ(placed["orderDetails"].size(), 2u);
  // Summed over both lines, 2 + 1 = 3, so the order of the lines in the answer plays no part.
  long long units = 0;
  for (const Json& line : placed["orderDetails"]) units += line["quantity"].get<long long>();
  EXPECT_EQ(units, 3);
  // The distributor's offer is as it was.
  EXPECT_EQ(offeredUnits(medisource), before);

  // And waiting at the distributor's.
  const qint64 orderId = placed["id"].get<qint64>();
  // The order is now read with the distributor's own session, which shows that it has reached the
  // other side and not just the buyer's list.
  awaitTask(auth()->newLogin(kDistributor, e2e::server().demoPassword()));
  const Json theirs = get(QStringLiteral("/orders/%1").arg(orderId));
  EXPECT_EQ(theirs["order_status"], "PENDING");
  EXPECT_EQ(theirs["ordered_by"]["name"], "Uzima Pharmacy");
}

}  // namespace
