/*
 * Opens the distributor list, catalogue and product pages on a signed-in session and checks what
 * they show while waiting, after a failure, when access is denied and once loaded. Pages get a
 * navigation object that only writes down where they wanted to go, so each runs alone without a
 * router. All of them read one purchase service from the container, which is why a distributor
 * list answered for one page also serves the next, and why two product pages share a cart. A
 * request has to be sent before it can be answered, so tests open a page or start a fetch first
 * and answer afterwards.
 */
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/buy/view/buy_page.h"
#include "app/modules/buy/view/distributor_product_page.h"
#include "app/modules/buy/view/distributor_products_page.h"
#include "app_ui/src/sreens/buy_ui/distributor_products_model.h"
#include "app_ui/src/sreens/buy_ui/ui_buy.h"
#include "app_ui/src/sreens/buy_ui/ui_distributor_products.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace session_testing;

namespace {

// Distributor 9 carries the test flag, so the tests can tell which businesses get to see it. It
// also has no address, which the list accepts.
const QByteArray kDistributors = R"([
  {"id": 7, "business_name": "Alpha Pharma", "business_address": "Mombasa Road"},
  {"id": 9, "business_name": "Beta Supplies", "test": true}
])";

// Quantity and price come as text. The stock of 5 is the limit that the plus button test runs
// into.
const QByteArray kCatalogueOf7 = R"([
  {"product_id": 1, "name": "Amoxil 500", "brand": "GSK", "quantity": "5", "price": "149.50", "taxAmount": 16.0}
])";

const QByteArray kCatalogueOf9 = R"([
  {"product_id": 2, "name": "Panadol", "brand": "GSK", "quantity": "40", "price": "20"}
])";

class BuyPagesTest : public SessionTest {
 protected:
  // Writes each move as a word and a path, such as "push /buy/7", in the order the pages ask for
  // them.
  StockNavigation navigation() {
    return {[this] { moves.push_back("back"); }, [this](const QString& to) { moves.push_back("go " + to); },
            [this](const QString& to) { moves.push_back("push " + to); }};
  }
  // The fixture keeps the page until the test ends and the caller only borrows the pointer. The
  // exposure check is an EXPECT because an ASSERT can't be used in a function that returns a
  // value.
  template <typename Page>
  Page* shown(std::unique_ptr<Page> made) {
    made->resize(800, 700);
    made->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
    Page* page = made.get();
    pages.push_back(std::move(made));
    return page;
  }
  BuyPage* openBuy() { return shown(std::make_unique<BuyPage>(container(), navigation(), nullptr)); }
  DistributorProductsPage* openCatalogue(qint64 did) {
    return shown(std::make_unique<DistributorProductsPage>(container(), did, navigation(), nullptr));
  }
  DistributorProductPage* openProduct(qint64 did, qint64 pid) {
    return shown(std::make_unique<DistributorProductPage>(container(), did, pid, navigation(), nullptr));
  }
  std::shared_ptr<ServiceProvider> buy() { return container().read(buyServiceProvider); }
  // Creates the purchase service, as the first page would, and answers its distributor list.
  void listDistributors() {
    // Watching keeps the service in use without any page. The callback is empty because the tests
    // read the state themselves.
    container().watch(buyServiceProvider, &watcher, [] {});
    answer("/users/distributors", kDistributors);
  }

  // A null widget ends only this helper, not the calling test; the failure is still recorded.
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    platform::testing::drainEvents();
  }
  QPushButton* button(QWidget* page, const char* name) { return page->findChild<QPushButton*>(name); }
  std::optional<QString> toast(QWidget* page) const {
    // Widgets waiting for deferred deletion are removed first, so a toast already on its way out
    // isn't mistaken for the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->window()->findChild<QLabel*>("ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }
  // Looks for ids 7 and 9 only and in that order, which is also the order the expected lists must
  // use.
  std::vector<qint64> tiles(BuyPage* page) {
    std::vector<qint64> ids;
    for (const qint64 id : {7, 9})
      if (page->screen()->tile(id)) ids.push_back(id);
    return ids;
  }

  QObject watcher;
  std::vector<QString> moves;
  // Declared last and so destroyed first: the pages go while the list of moves, which their
  // navigation writes to, still exists.
  std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(BuyPagesTest, ABusinessThatIsNotAPharmacyIsSentBackToTheDashboard) {
  signIn([](Json& j) { j["branch"]["business"]["type"] = "DISTRIBUTOR"; });
  BuyPage* list = openBuy();
  // Both lists load successfully, so the denied view can't be the result of a failed or unfinished
  // request.
  answer("/users/distributors", kDistributors);
  DistributorProductsPage* catalogue = openCatalogue(7);
  answer("/stock/distributor/7", kCatalogueOf7);

  // The casts give both pointers one type, which the braced list needs.
  for (QWidget* page : {static_cast<QWidget*>(list), static_cast<QWidget*>(catalogue)}) {
    auto* denied = page->findChild<QWidget*>("DeniedView");
    ASSERT_NE(denied, nullptr);
    EXPECT_TRUE(denied->isVisible());
    EXPECT_EQ(page->findChild<QLabel*>("DeniedText")->text(), "Access to this content isn't allowed");
    click(button(page, "DeniedDashboard"));
  }
  EXPECT_EQ(moves, (std::vector<QString>{"go /", "go /"}));
}

// Which tiles a business sees: the roles decide whether there is a list, and a real business never
// sees a test distributor.
struct ListedCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::function<void(Json&)> adjust;  // of the sign-in answer
  // Expected ids in the order tiles() looks for them; empty means that the heading is hidden too.
  std::vector<qint64> tiles;
  bool bids;
};

class BuyPageListTest : public BuyPagesTest, public ::testing::WithParamInterface<ListedCase> {};

TEST_P(BuyPageListTest, ShowsTheDistributorsTheBusinessMaySee) {
  signIn(GetParam().adjust);
  BuyPage* page = openBuy();
  answer("/users/distributors", kDistributors);
  ASSERT_EQ(page->shown(), page->screen());
  EXPECT_EQ(tiles(page), GetParam().tiles);
  EXPECT_EQ(page->screen()->heading()->isVisible(), !GetParam().tiles.empty());
  EXPECT_EQ(page->screen()->myBidsEntry()->isVisible(), GetParam().bids);

  if (!GetParam().tiles.empty()) {
    // Clicks the last expected tile, so a test business opens distributor 9 with "push /buy/9" and
    // the others open 7.
    click(page->screen()->tile(GetParam().tiles.back()));
    EXPECT_EQ(moves.back(), QStringLiteral("push /buy/%1").arg(GetParam().tiles.back()));
  }
  if (GetParam().bids) {
    click(page->screen()->myBidsEntry());
    EXPECT_EQ(moves.back(), "push /buy/mybids");
  }
}

// The test flag counts both as a boolean and as the text "true"; missing or false hides
// distributor 9. The two single-role cases show that the list and the bids entry depend on
// separate roles: procurement gives only the list, bidding only the bids.
INSTANTIATE_TEST_SUITE_P(
    Businesses, BuyPageListTest,
    ::testing::Values(
        ListedCase{"realBusiness", {}, {7}, true},
        ListedCase{"realBusinessSaysFalse", [](Json& j) { j["branch"]["business"]["test"] = false; }, {7}, true},
        ListedCase{"testBusiness", [](Json& j) { j["branch"]["business"]["test"] = true; }, {7, 9}, true},
        ListedCase{"testBusinessAsText", [](Json& j) { j["branch"]["business"]["test"] = "true"; }, {7, 9}, true},
        ListedCase{"procurementOnly", [](Json& j) { j["roles"] = {"PROCUREMENT"}; }, {7}, false},
        ListedCase{"biddingOnly", [](Json& j) { j["roles"] = {"BIDDING"}; }, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyPagesTest, AFailedDistributorListSaysWhyAndRetries) {
  signIn();
  BuyPage* page = openBuy();
  answer("/users/distributors", R"({"message": "Service paused for maintenance"})", 400);
  ASSERT_EQ(page->shown()->objectName(), "FetchFailed");
  EXPECT_EQ(page->findChild<QLabel*>("FetchFailedText")->text(),
            "Unable to load distributors\nService paused for maintenance");

  // The retry has to send a new list request, or there would be nothing for the next answer to go
  // to.
  click(button(page, "RetryDistributors"));
  answer("/users/distributors", kDistributors);
  EXPECT_EQ(page->shown(), page->screen());
  EXPECT_EQ(tiles(page), std::vector<qint64>{7});
}

TEST_F(BuyPagesTest, TheCatalogueIsFetchedOnOpeningAndOnceTheDistributorIsListed) {
  signIn();
  listDistributors();
  // The distributor is already known here, so opening the page is enough to send the catalogue
  // request.
  DistributorProductsPage* listed = openCatalogue(7);
  EXPECT_GE(pendingIndex("/stock/distributor/7"), 0);
  answer("/stock/distributor/7", kCatalogueOf7);
  ASSERT_NE(listed->screen(), nullptr);
  EXPECT_EQ(listed->shown(), listed->screen());
  EXPECT_EQ(listed->screen()->model()->rowCount(), 1);

  // A new session: the page is open before the new service has listed the distributors.
  signIn();
  EXPECT_EQ(pendingIndex("/stock/distributor/9"), -1);
  // Distributor 9 isn't listed yet, so the page shows its waiting view and sends nothing.
  DistributorProductsPage* early = openCatalogue(9);
  EXPECT_EQ(early->shown()->objectName(), "WaitingForDistributor");
  EXPECT_EQ(pendingIndex("/stock/distributor/9"), -1);
  answer("/users/distributors", kDistributors);
  // Nobody touched the page in between: the arrival of the list alone made it request the
  // catalogue.
  answer("/stock/distributor/9", kCatalogueOf9);
  EXPECT_EQ(early->shown(), early->screen());
  EXPECT_EQ(early->screen()->model()->product(0).name, "Panadol");
}

TEST_F(BuyPagesTest, AFailedCatalogueSaysWhyAndRetries) {
  signIn();
  listDistributors();
  DistributorProductsPage* page = openCatalogue(7);
  answer("/stock/distributor/7", R"({"message": "Catalogue is being updated"})", 400);
  ASSERT_EQ(page->shown()->objectName(), "FetchFailed");
  EXPECT_EQ(page->shown()->findChild<QLabel*>("FetchFailedText")->text(),
            "Unable to load products\nCatalogue is being updated");

  // After a failure the button fetches the catalogue again, and the products replace the error
  // view.
  click(button(page, "RetryDistributorProducts"));
  answer("/stock/distributor/7", kCatalogueOf7);
  EXPECT_EQ(page->shown(), page->screen());
}

TEST_F(BuyPagesTest, ACartHoldsOneDistributorsProducts) {
  signIn();
  listDistributors();
  for (const qint64 did : {7, 9}) {
    // No catalogue page is open in this test, so the catalogues that the product pages need are
    // loaded through the service.
    platform::launch(buy()->getDistProducts(did), "catalogue");
    answer(QStringLiteral("/stock/distributor/%1").arg(did), did == 7 ? kCatalogueOf7 : kCatalogueOf9);
  }
  DistributorProductPage* amoxil = openProduct(7, 1);
  click(button(amoxil, "AddToCart"));
  ASSERT_EQ(buy()->state().cart.size(), 1);

  DistributorProductPage* panadol = openProduct(9, 2);
  click(button(panadol, "AddToCart"));
  EXPECT_EQ(toast(panadol), "Can't buy from\nmultiple distributors");
  ASSERT_EQ(buy()->state().cart.size(), 1);
  EXPECT_EQ(buy()->cartDistributor()->id, 7);

  // Emptied with the minus button at one unit, the cart takes the other distributor.
  click(button(amoxil, "CartMinus"));
  EXPECT_TRUE(buy()->state().cart.isEmpty());
  // With its line gone, the first page must offer the add button again in place of the quantity
  // controls.
  EXPECT_NE(button(amoxil, "AddToCart"), nullptr);
  click(button(panadol, "AddToCart"));
  ASSERT_EQ(buy()->state().cart.size(), 1);
  EXPECT_EQ(buy()->state().cart.front().productId, 2);
  // The earlier distributor no longer counts once the cart is empty; the new addition replaces 7
  // with 9.
  EXPECT_EQ(buy()->cartDistributor()->id, 9);
}

TEST_F(BuyPagesTest, PlusStopsAtTheDistributorsStock) {
  signIn();
  listDistributors();
  platform::launch(buy()->getDistProducts(7), "catalogue");
  answer("/stock/distributor/7", kCatalogueOf7);
  DistributorProductPage* page = openProduct(7, 1);
  click(button(page, "AddToCart"));
  // Adding gives one unit and four more clicks make five, the whole stock.
  for (int i = 0; i < 4; ++i) click(button(page, "CartPlus"));
  EXPECT_EQ(button(page, "CartQuantity")->text(), "5");

  // The sixth unit is refused with a toast and the quantity stays at 5.
  click(button(page, "CartPlus"));
  EXPECT_EQ(toast(page), "Only 5 available");
  EXPECT_EQ(buy()->state().cart.front().cartQuantity, 5);
}

}  // namespace
