// Reorder bidding against the real backend, in the window: Uzima's owner makes a bid order from its
// reorder proposals, Medisource and Pwani each bid on it from their bidding page, Uzima accepts the
// lower bid; Pwani then has a waiting order at its price and its bid accepted, Medisource a bid that
// was not.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/bidding/service/pharma_bid_service.h"
#include "app/modules/bidding/view/bidding_page.h"
#include "app/modules/bidding/view/create_bid.h"
#include "app/modules/bidding/view/my_bids_page.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app/router/app_router_host.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_orders_model.h"
#include "app_ui/src/sreens/bidding_ui/create_bid_items.h"
#include "app_ui/src/sreens/bidding_ui/ui_bidding.h"
#include "app_ui/src/sreens/bidding_ui/ui_create_bid.h"
#include "configuration/src/environment.h"
#include "e2e_fixture.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <set>

using platform::testing::awaitTask;

namespace {

const QString kPharmacy = QStringLiteral("owner@uzima.example");
const QString kMedisource = QStringLiteral("owner@medisource.example");
const QString kPwani = QStringLiteral("owner@pwani.example");

class BiddingEndToEnd : public e2e::EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    // The base set-up may skip the test or fail fatally, and either only returns from that
    // function. Without this check the window would be built around a container that may not be
    // ready.
    if (IsSkipped() || HasFatalFailure()) return;
    window_.resize(1200, 760);
    auto* layout = new QVBoxLayout(&window_);
    // The host is a child of window_, so Qt deletes it with the window and host_ needs no delete
    // of its own.
    host_ = new AppRouterHost(container(), &window_);
    layout->addWidget(host_);
    window_.show();
  }

  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }
  // Needs a finished login: the data pointer is dereferenced without a null check, so calling this
  // signed out would crash.
  const AuthData& session() { return *auth()->state().dataOrNull(); }
  platform::Router* router() { return host_->router(); }

  // Waits for the router to reach "/" after the login before asking for the route, so that a late
  // move to the home page can't replace the page just opened. The e-mail check makes sure the
  // session belongs to the new user and not to the one signed in before.
  void signInAndOpen(const QString& email, const QString& route) {
    awaitTask(auth()->newLogin(email, e2e::server().demoPassword()));
    ASSERT_EQ(session().user.email, email);
    ASSERT_TRUE(e2e::waitUntil([&] { return router()->location() == "/"; }));
    router()->go(route);
    ASSERT_TRUE(e2e::waitUntil([&] { return router()->location() == route; }));
  }

  // Token and branch are read from the session at each call, so the answer is what the user signed
  // in last may see. The same path gives different lists as the test changes users.
  Json get(const QString& path) {
    ApiProvider api(AppConfig::instance().baseUrl, container().read(httpTransportProvider), session().branch.id);
    return awaitTask(api.get(path, session().tokenData.accessToken));
  }

  // Finds the distributor by its exact business name, then asks for its catalogue by id. A product
  // listed more than once counts once, and an unknown name gives an empty set, which leaves the
  // test without a common product.
  std::set<qint64> catalogueOf(const std::string& distributorName) {
    std::set<qint64> products;
    for (const Json& d : get(QStringLiteral("/users/distributors")))
      if (d["business_name"] == distributorName)
        for (const Json& entry : get(QStringLiteral("/stock/distributor/%1").arg(d["id"].get<qint64>())))
          products.insert(entry["product_id"].get<qint64>());
    return products;
  }

  // Polls until the page exists and is shown, because it may appear some time after the router's
  // location has changed. Callers check the result for null.
  template <class Page>
  Page* page() {
    Page* found = nullptr;
    e2e::waitUntil([&] { return (found = window_.findChild<Page*>()) != nullptr && found->isVisible(); });
    return found;
  }

  // Takes only a button that is visible and enabled, since other pages or rows may hold one of the
  // same name that can't be pressed. If several qualify, the last one found wins; null means none
  // turned up in time.
  QAbstractButton* button(const QString& name) {
    QAbstractButton* found = nullptr;
    e2e::waitUntil([&] {
      for (QAbstractButton* b : window_.findChildren<QAbstractButton*>(name))
        if (b->isVisible() && b->isEnabled()) found = b;
      return found != nullptr;
    });
    return found;
  }

  // The label is looked up again at each poll, so a toast created or replaced during the wait is
  // still seen. The text must match exactly.
  bool toastSays(const QString& text) {
    return e2e::waitUntil([&] {
      const auto* toast = window_.findChild<QLabel*>(QStringLiteral("ToastText"));
      return toast && toast->text() == text;
    });
  }

  // On the bidding page of the signed-in distributor: every bid order opened, then a bid on `itemId`.
  void bidFromThePage(qint64 itemId, const QString& amount) {
    auto* bidding = page<BiddingPage>();
    ASSERT_NE(bidding, nullptr);
    // The screen can be null at first and its rows come later still, so both are waited for before
    // the rows are expanded.
    ASSERT_TRUE(e2e::waitUntil([&] { return bidding->screen() && bidding->screen()->model()->rowCount() > 0; }));
    // The item may belong to an order in any row, and button() accepts only visible buttons, so
    // each row is opened before the search.
    for (int row = 0; row < bidding->screen()->model()->rowCount(); ++row) bidding->screen()->setOrderExpanded(row, true);
    QAbstractButton* place = button(QStringLiteral("PlaceBid_%1").arg(itemId));
    ASSERT_NE(place, nullptr);
    QTest::mouseClick(place, Qt::LeftButton);
    UITextFormField* field = nullptr;
    ASSERT_TRUE(e2e::waitUntil([&] { return (field = window_.findChild<UITextFormField*>("PlaceBidAmount")); }));
    // Cleared first, or the typed amount would be added to whatever the field already holds.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), amount);
    QAbstractButton* confirm = button(QStringLiteral("PlaceBidConfirm"));
    ASSERT_NE(confirm, nullptr);
    e2e::keepPictures(&window_, QStringLiteral("place-bid"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The toast marks the end of the request. The caller signs in as somebody else next, so the
    // bid has to be through by then.
    ASSERT_TRUE(toastSays(QStringLiteral("Bid placed")));
  }

  QWidget window_;
  AppRouterHost* host_ = nullptr;
};

// One window and one container serve three users in turn. The ids of the bid order, its item and
// Pwani's bid, read from the API, tie their steps together: each names the button to press or the
// entry to check.
TEST_F(BiddingEndToEnd, APharmacyAcceptsTheLowerOfTwoBidsAndTheWinnerHasTheOrder) {
  // A product Uzima runs short of that both distributors sell.
  signInAndOpen(kPharmacy, QStringLiteral("/buy/mybids/create"));
  const std::set<qint64> medisource = catalogueOf("Medisource Distributors");
  const std::set<qint64> pwani = catalogueOf("Pwani Medical Supplies");
  auto* create = page<CreateBid>();
  ASSERT_NE(create, nullptr);
  ASSERT_TRUE(e2e::waitUntil([&] { return create->screen() && !create->screen()->items().isEmpty(); }));
  qint64 wanted = 0;
  // The first product found in both catalogues is kept, since `!wanted` stops later ones from
  // replacing it. Zero stands for "none found".
  for (const qint64 product : create->screen()->items().productIds())
    if (!wanted && medisource.count(product) && pwani.count(product)) wanted = product;
  ASSERT_NE(wanted, 0) << "no reorder proposal both distributors sell";

  // The bid order asks for 40 of that product alone.
  for (const qint64 product : create->screen()->items().productIds()) {
    if (product == wanted) continue;
    QAbstractButton* remove = button(QStringLiteral("RemoveBidItem_%1").arg(product));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
  }
  // With a single item left, the checks below can read bid_items[0] without searching for the
  // product.
  ASSERT_EQ(create->screen()->items().size(), 1);
  auto* quantity = window_.findChild<UITextFormField*>(QStringLiteral("BidQuantity_%1").arg(wanted));
  ASSERT_NE(quantity, nullptr);
  quantity->lineEdit()->clear();
  QTest::keyClicks(quantity->lineEdit(), QStringLiteral("40"));
  QAbstractButton* createButton = button(QStringLiteral("CreateBid"));
  ASSERT_NE(createButton, nullptr);
  QTest::mouseClick(createButton, Qt::LeftButton);
  ASSERT_TRUE(toastSays(QStringLiteral("Bid created")));

  qint64 bidOrderId = 0, itemId = 0;
  // The highest id is taken as the order just created, whatever order the list comes in: ids 3, 7,
  // 5 would leave 7.
  for (const Json& order : get(QStringLiteral("/bidding/getMyBidOrders")))
    if (order["id"].get<qint64>() > bidOrderId) {
      bidOrderId = order["id"].get<qint64>();
      ASSERT_EQ(order["bid_items"].size(), 1u);
      itemId = order["bid_items"][0]["id"].get<qint64>();
      EXPECT_EQ(order["bid_items"][0]["quantity"], 40);
    }

  // Both distributors bid from their bidding page.
  signInAndOpen(kMedisource, QStringLiteral("/bidding"));
  bidFromThePage(itemId, QStringLiteral("260"));
  signInAndOpen(kPwani, QStringLiteral("/bidding"));
  // The half shilling shows that decimals survive from the typed text to the order's price, which
  // is compared with 240.5 at the end.
  bidFromThePage(itemId, QStringLiteral("240.50"));

  // Uzima accepts Pwani's, the lower one.
  signInAndOpen(kPharmacy, QStringLiteral("/buy/mybids"));
  qint64 pwaniBid = 0;
  // The bid is picked by who placed it, not by its place in the list or its price. Its id names
  // the accept button and later finds the same bid in Pwani's own list.
  for (const Json& order : get(QStringLiteral("/bidding/getMyBidOrders")))
    if (order["id"].get<qint64>() == bidOrderId)
      for (const Json& bid : order["bid_items"][0]["bids"])
        if (bid["placed_by"]["name"] == "Pwani Medical Supplies") pwaniBid = bid["id"].get<qint64>();
  ASSERT_NE(pwaniBid, 0);
  ASSERT_NE(page<MyBidsPage>(), nullptr);
  QAbstractButton* accept = button(QStringLiteral("AcceptBid_%1").arg(pwaniBid));
  ASSERT_NE(accept, nullptr);
  QTest::mouseClick(accept, Qt::LeftButton);
  // Accepting asks for confirmation first, so the answer has to be clicked before the success
  // toast can be awaited.
  QAbstractButton* yes = button(QStringLiteral("ChoiceYes"));
  ASSERT_NE(yes, nullptr);
  e2e::keepPictures(&window_, QStringLiteral("accept-bid"));
  QTest::mouseClick(yes, Qt::LeftButton);
  ASSERT_TRUE(toastSays(QStringLiteral("Bid accepted")));

  // Pwani: its bid accepted, an order waiting for its answer at its price.
  awaitTask(auth()->newLogin(kPwani, e2e::server().demoPassword()));
  bool accepted = false;
  for (const Json& bid : get(QStringLiteral("/bidding/getMyBids")))
    if (bid["id"] == pwaniBid) accepted = bid["accepted"] == true;
  EXPECT_TRUE(accepted);
  const Json orders = get(QStringLiteral("/orders"));
  ASSERT_FALSE(orders.empty());
  // Takes the last order as the newest. The checks on buyer, quantity and price below would show a
  // different order in its place.
  const Json& order = orders.back();
  EXPECT_EQ(order["order_status"], "PENDING");
  EXPECT_EQ(order["ordered_by"]["name"], "Uzima Pharmacy");
  ASSERT_EQ(order["orderDetails"].size(), 1u);
  EXPECT_EQ(order["orderDetails"][0]["quantity"], 40);
  EXPECT_DOUBLE_EQ(order["orderDetails"][0]["item_price"].get<double>(), 240.5);

  // Medisource: its bid stands, not accepted.
  awaitTask(auth()->newLogin(kMedisource, e2e::server().demoPassword()));
  // Counting the bids keeps the check from passing on nothing: with no bid on this item the loop
  // would never reach its expectation, but the count would be 0 instead of 1.
  int medisourceBids = 0;
  for (const Json& bid : get(QStringLiteral("/bidding/getMyBids")))
    if (bid["bidItem"]["id"] == itemId) {
      ++medisourceBids;
      EXPECT_NE(bid["accepted"], true);
    }
  EXPECT_EQ(medisourceBids, 1);
}

}  // namespace
