/*
 * Tests the purchase service without any widgets: listing distributors, fetching catalogues,
 * keeping the cart and placing an order, together with the plain functions that compute cart
 * totals and refusals. The fixture watches the service before anyone signs in, so each service
 * test starts without a session and signing in sets off the distributor list. Service calls hand
 * back a task whose request is already sent; a test answers that request and only then awaits the
 * task. The service is read from the container again for each use, because a new session or an
 * invalidation replaces it.
 */
#include "analytics_recorder.h"
#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/buy/model/purchase_analytics.h"
#include "app/modules/buy/model/purchase_cart.h"
#include "app/modules/buy/service/buy_service.h"
#include "app/modules/orders/service/orders_service.h"
#include "session_fixture.h"

#include <algorithm>

using platform::testing::awaitTask;
using platform::testing::drainEvents;
using namespace session_testing;

namespace {

// The cart quantity is left at its default of one unit; "available" is the distributor's stock,
// not the amount ordered.
DistributorProduct product(qint64 id, double price, qint64 available = 20, std::optional<double> tax = std::nullopt) {
  DistributorProduct p;
  p.productId = id;
  p.name = QStringLiteral("Product %1").arg(id);
  p.price = price;
  p.quantity = available;
  p.taxAmount = tax;
  return p;
}

Distributor distributor(qint64 id, const QString& name = QStringLiteral("Alpha Pharma")) {
  Distributor d;
  d.id = id;
  d.businessName = name;
  return d;
}

std::vector<qint64> cartIds(const DistributorProductList& cart) {
  std::vector<qint64> ids;
  for (const DistributorProduct& line : cart) ids.push_back(line.productId);
  return ids;
}

// Gives the ids in the order of the container's keys, which need not be the order the backend
// listed them in.
std::vector<qint64> catalogueIds(const DistributorCatalogues& catalogues) {
  std::vector<qint64> ids;
  for (auto it = catalogues.cbegin(); it != catalogues.cend(); ++it) ids.push_back(it.key());
  return ids;
}

// Quantity and price are text, as the conversion expects; a quantity sent as a number makes the
// whole catalogue an error.
QByteArray catalogueAnswer(std::initializer_list<int> ids) {
  Json products = Json::array();
  for (const int id : ids) products.push_back(Json{{"product_id", id}, {"quantity", "5"}, {"price", "10.0"}});
  return bytes(products);
}

class BuyServiceTest : public SessionTest {
 protected:
  BuyServiceTest() {
    // The watch stands for an open screen, so the container creates the service now and again
    // after it is replaced.
    container().watch(buyServiceProvider, &page, [] {});
    container().read(mixpanelServiceProvider)->setState(AnalyticsClientState::data(analytics));
  }

  // Don't keep the result across a sign-in or an invalidation: it would be the old service, and
  // holding it would keep that one alive.
  std::shared_ptr<ServiceProvider> buy() { return container().read(buyServiceProvider); }
  // Index of the newest request, or -1 when none was sent. Saving it lets a test answer that
  // request after later ones have gone out.
  int last() const { return int(http->requests().size()) - 1; }
  QString pathOf(int index) const { return http->requests().at(index).url.toString(); }

  // Signs in and answers the distributor list with distributors 7 and 9.
  void signInWithDistributors() {
    signIn();
    // Answers the newest request, so this relies on the sign-in sending the distributor list last.
    http->respondLast(200, R"([{"id": 7, "business_name": "Alpha Pharma"}, {"id": 9, "business_name": "Beta"}])");
  }

  QObject page;  // a buying screen watching the service
  std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
};

TEST_F(BuyServiceTest, ListsTheDistributorsOnceThereIsASession) {
  // Having no session counts as still loading, not as an error.
  EXPECT_TRUE(buy()->state().distributors.isLoading());
  EXPECT_TRUE(http->requests().isEmpty());  // no session: nothing asked

  signIn();
  // Counts only list requests, so a second fetch after the answer would be noticed whatever else
  // is sent.
  const auto listRequests = [&] {
    return std::count_if(http->requests().begin(), http->requests().end(),
                         [](const auto& r) { return r.url.toString().toUtf8() == backend("/users/distributors"); });
  };
  EXPECT_EQ(listRequests(), 1);
  EXPECT_EQ(http->lastRequest().method, "GET");
  EXPECT_EQ(pathOf(last()).toUtf8(), backend("/users/distributors"));
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "11");

  QList<PurchaseState> published;
  // Connected after the sign-in, so the states collected are those published by the answer alone.
  QObject::connect(buy().get(), &NotifierBase::changed, &page, [&] { published << buy()->state(); });
  http->respondLast(200, R"([{"id": 9, "business_name": "Beta"}, {"id": 7, "business_name": "Alpha Pharma"}])");
  ASSERT_EQ(published.size(), 1);  // the list and its catalogue entries arrive together
  ASSERT_TRUE(published[0].distributors.hasData());
  EXPECT_EQ(published[0].distributors.dataOrNull()->at(0).id, 9);  // the backend's order
  EXPECT_EQ(catalogueIds(published[0].distributorProducts), (std::vector<qint64>{7, 9}));
  // Each listed distributor gets an entry at once, in the loading state, before its catalogue has
  // been asked for.
  EXPECT_TRUE(published[0].distributorProducts.value(7).isLoading());
  EXPECT_EQ(listRequests(), 1);
}

TEST_F(BuyServiceTest, AListThatDoesNotConvertIsTheErrorValueNotEndlessLoading) {
  signIn();
  // The entry has no business name, so a successful answer still fails to convert.
  http->respondLast(200, R"([{"id": 7}])");
  drainEvents();
  EXPECT_TRUE(buy()->state().distributors.hasError());
}

TEST_F(BuyServiceTest, FetchesACatalogueOnlyWhenItIsDueOrRefreshed) {
  signInWithDistributors();
  const auto catalogue = [&](qint64 id) { return buy()->state().distributorProducts.value(id); };
  const auto shownIds = [&](qint64 id) {
    // The entry is kept in a local because the pointer taken from it would dangle if it pointed
    // into a temporary.
    const auto entry = catalogue(id);
    const auto* products = entry.dataOrNull();
    return products ? cartIds(*products) : std::vector<qint64>{};
  };

  // The request goes out before the task is awaited. Answering comes first and awaiting second, or
  // the wait would have nothing to end it.
  auto first = buy()->getDistProducts(7);
  EXPECT_EQ(pathOf(last()).toUtf8(), backend("/stock/distributor/7"));
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");
  http->respondLast(200, catalogueAnswer({1, 2}));
  awaitTask(std::move(first));
  EXPECT_EQ(shownIds(7), (std::vector<qint64>{1, 2}));

  const auto sent = http->requests().size();
  awaitTask(buy()->getDistProducts(7));   // listed already
  awaitTask(buy()->getDistProducts(12));  // not a distributor of the list
  EXPECT_EQ(http->requests().size(), sent);

  // The second argument forces a fetch even though the catalogue is already there.
  auto refresh = buy()->getDistProducts(7, true);
  EXPECT_EQ(shownIds(7), (std::vector<qint64>{1, 2}));  // the old list stays meanwhile
  buy()->addItemToCart(product(1, 10.0), distributor(7));  // a change made meanwhile survives
  http->respondLast(200, catalogueAnswer({3}));
  awaitTask(std::move(refresh));
  EXPECT_EQ(shownIds(7), (std::vector<qint64>{3}));
  EXPECT_EQ(buy()->state().cart.size(), 1);

  auto failedRefresh = buy()->getDistProducts(7, true);  // a failed refresh keeps the list shown
  http->respondLast(500, R"({"message":"down"})");
  awaitTask(std::move(failedRefresh));
  EXPECT_EQ(shownIds(7), (std::vector<qint64>{3}));

  // Forced, a distributor outside the list is fetched and stored too, while the unforced call for
  // 12 above sent nothing.
  auto unknown = buy()->getDistProducts(12, true);
  EXPECT_EQ(pathOf(last()).toUtf8(), backend("/stock/distributor/12"));
  http->respondLast(200, catalogueAnswer({4}));
  awaitTask(std::move(unknown));
  EXPECT_EQ(shownIds(12), (std::vector<qint64>{4}));
}

TEST_F(BuyServiceTest, AFailedCatalogueIsItsErrorAndIsFetchedAgainNextTime) {
  signInWithDistributors();
  auto failing = buy()->getDistProducts(9);
  http->respondLast(200, R"([{"product_id": 1, "quantity": 5, "price": "10.0"}])");  // a number quantity
  awaitTask(std::move(failing));  // never throws
  EXPECT_TRUE(buy()->state().distributorProducts.value(9).hasError());

  // An entry in error counts as due, so a plain call fetches it again without forcing.
  auto again = buy()->getDistProducts(9);
  EXPECT_EQ(pathOf(last()).toUtf8(), backend("/stock/distributor/9"));
  http->respondLast(200, catalogueAnswer({1}));
  awaitTask(std::move(again));
  EXPECT_TRUE(buy()->state().distributorProducts.value(9).hasData());
}

TEST_F(BuyServiceTest, TheCartKeepsTheOrderOfAdditionUntilAQuantityChanges) {
  signInWithDistributors();
  buy()->addItemToCart(product(30, 50.0), distributor(7));
  buy()->addItemToCart(product(10, 100.0), distributor(7));
  EXPECT_EQ(cartIds(buy()->state().cart), (std::vector<qint64>{30, 10}));
  EXPECT_EQ(buy()->cartDistributor()->id, 7);

  buy()->changeCartItemQuantity(2, product(10, 100.0));  // the line added last: ordered by id from now on
  EXPECT_EQ(cartIds(buy()->state().cart), (std::vector<qint64>{10, 30}));
  EXPECT_EQ(buy()->state().cart.at(0).cartQuantity, 2);
  // The order by id is kept from here on; a later change to product 30 doesn't move it.
  buy()->changeCartItemQuantity(3, product(30, 50.0));
  EXPECT_EQ(cartIds(buy()->state().cart), (std::vector<qint64>{10, 30}));

  // Zero and a negative quantity both remove the line. Product 20 is added anew each round and
  // would sort between the other two if it stayed.
  for (const qint64 removing : {0, -1}) {
    buy()->addItemToCart(product(20, 5.0), distributor(7));
    buy()->changeCartItemQuantity(removing, product(20, 5.0));
    EXPECT_EQ(cartIds(buy()->state().cart), (std::vector<qint64>{10, 30})) << removing;
  }
  // One event for each addition: 30, 10, and 20 twice. Changing or removing a line reports none.
  ASSERT_EQ(analytics->events.size(), 4);
  EXPECT_EQ(analytics->events[0].first, kAddToPurchaseCartEvent);
  EXPECT_EQ(analytics->events[0].second.value("nameofdistributor").toString(), "Alpha Pharma");
}

// 3 x 100.0 taxed 16.0 a unit and 1 x 50.0 untaxed.
DistributorProductList taxedCart() {
  // Here copyWith(3) sets the units in the cart and leaves the stock at 20.
  return {product(10, 100.0, 20, 16.0).copyWith(3), product(30, 50.0)};
}

TEST(PurchaseCart, TotalsAreSubtotalPlusTaxPerUnit) {
  // 3 x 100 + 50 = 350, and tax is per unit, so 3 x 16 = 48; the line without tax adds nothing.
  // The sums are whole numbers, which doubles hold exactly, so comparing for equality works.
  EXPECT_EQ(cartSubtotal(taxedCart()), 350.0);
  EXPECT_EQ(cartTax(taxedCart()), 48.0);
  EXPECT_EQ(cartTotal(taxedCart()), 398.0);
  EXPECT_EQ(cartTotal({}), 0.0);
}

struct RuleCase {
  const char* name;
  DistributorProductList cart;
  // Empty when nothing was ever added. It can still be set while the cart has no lines, as in the
  // "emptiedCart" case.
  std::optional<qint64> cartDistributor;
  qint64 pageDistributor;
  bool refused;
};

class OneDistributorRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(OneDistributorRule, RefusesASecondDistributorOnlyWhileTheCartHoldsLines) {
  const RuleCase& c = GetParam();
  const std::optional<Distributor> inCart = c.cartDistributor ? std::optional(distributor(*c.cartDistributor)) : std::nullopt;
  const auto refusal = addToCartRefusal(c.cart, inCart, distributor(c.pageDistributor));
  // Declared as an optional so that both branches of the conditional below share a type with
  // nullopt.
  const std::optional<QString> expected = QStringLiteral("Can't buy from\nmultiple distributors");
  EXPECT_EQ(refusal, c.refused ? expected : std::nullopt);
}

// Only other distributor plus a line in the cart is refused. With the cart emptied, 7 may still be
// remembered and 9 is accepted all the same.
INSTANTIATE_TEST_SUITE_P(Cases, OneDistributorRule,
                         ::testing::Values(RuleCase{"otherDistributor", {product(1, 1.0)}, 7, 9, true},
                                           RuleCase{"sameDistributor", {product(1, 1.0)}, 7, 7, false},
                                           RuleCase{"emptiedCart", {}, 7, 9, false},
                                           RuleCase{"firstAddition", {}, std::nullopt, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PurchaseCart, OneMoreUnitStopsAtTheAvailableStock) {
  // With a stock of 5, a line at 4 may grow and a line at 5 may not. With no stock, the default
  // single unit is already past the limit.
  EXPECT_FALSE(oneMoreUnitRefusal(product(1, 1.0, 5).copyWith(4)).has_value());
  EXPECT_EQ(oneMoreUnitRefusal(product(1, 1.0, 5).copyWith(5)), QString("Only 5 available"));
  EXPECT_EQ(oneMoreUnitRefusal(product(1, 1.0, 0)), QString("Only 0 available"));
  ASSERT_NE(cartLineFor(taxedCart(), 30), nullptr);
  // The price is read within the same expression because the temporary cart, and the line pointed
  // to, end with the statement.
  EXPECT_EQ(cartLineFor(taxedCart(), 30)->price, 50.0);
  EXPECT_EQ(cartLineFor(taxedCart(), 99), nullptr);
}

// Payment type, delivery period, delivery date and amount, in that order. They reach the request
// body unchanged, as the expected text below shows.
PurchaseDetails details() { return {QStringLiteral("CEDIT"), QStringLiteral("MID DAY"), QStringLiteral("2024-3-5"), 398.0}; }

TEST_F(BuyServiceTest, CheckoutPlacesTheCartThenEmptiesItAndRefreshesTheOrders) {
  signInWithDistributors();
  auto alpha = distributor(7);
  alpha.businessAddress = QStringLiteral("Tom Mboya St");
  buy()->addItemToCart(product(30, 50.0), alpha);
  buy()->addItemToCart(product(10, 100.0, 20, 16.0), alpha);
  // Product 10 was added second, so it is at index 1 here. The change sorts it to the front, which
  // is why it comes first in the order's lines.
  buy()->changeCartItemQuantity(3, buy()->state().cart.at(1));
  ASSERT_EQ(cartTotal(buy()->state().cart), 398.0);
  // A weak pointer shows whether the orders service is dropped without keeping it alive.
  const std::weak_ptr<OrdersServiceNotifier> ordersBefore = container().read(ordersServiceProvider);
  http->respondLast(200, "[]");  // the orders list it fetched

  auto placing = buy()->checkout(details());
  const auto& request = http->lastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url.toString().toUtf8(), backend("/orders/place"));
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(request.header("X-Branch-Id"), "11");
  // Compared as exact bytes, so the order of the keys and "398.0" with its decimal matter. The
  // lines carry prices without tax, 300 + 50 = 350, while the payment amount includes the 48 of
  // tax.
  const QByteArray expected =
      R"({"order_type":"MOBILE","payment_amount":398.0,"payment_type":"CEDIT","payment_ref":")" +
      AppConfig::instance().purchasePaymentRef.toUtf8() +
      R"(","delivery_date":"2024-3-5","delivery_period":"MID DAY","delivery_type":"INTERNAL","ordered_to":7,)"
      R"("order_details":[{"product_id":10,"quantity":3,"item_price":100.0,"total_price":300.0},)"
      R"({"product_id":30,"quantity":1,"item_price":50.0,"total_price":50.0}]})";
  EXPECT_EQ(request.body, expected);

  buy()->addItemToCart(product(40, 5.0), alpha);  // added while the order is on its way: stays
  http->respond(last(), 200, R"({"id": 501})");
  awaitTask(std::move(placing));
  // Only the lines that were ordered are removed, so the later addition remains and so does its
  // distributor.
  EXPECT_EQ(cartIds(buy()->state().cart), (std::vector<qint64>{40}));
  EXPECT_EQ(buy()->cartDistributor()->id, 7);
  // The old orders service is released through the event loop, so events must run before the
  // check.
  drainEvents();
  EXPECT_TRUE(ordersBefore.expired());  // discarded: fetched afresh when next shown

  // Three additions and the purchase itself.
  ASSERT_EQ(analytics->events.size(), 4);
  const auto& [event, properties] = analytics->events.back();
  EXPECT_EQ(event, kPurchaseEvent);
  EXPECT_EQ(properties.value("totalamount").toDouble(), 150.0);  // unit prices once, no tax
  EXPECT_EQ(properties.value("quantities").toList(), (QVariantList{qint64(3), qint64(1)}));
  EXPECT_EQ(properties.value("productname").toStringList(), (QStringList{"Product 10", "Product 30"}));
  // A product without a brand keeps an empty place in the list, so brands, names and quantities
  // still match by index.
  EXPECT_TRUE(properties.value("brand").toList().at(0).isNull());
  EXPECT_EQ(properties.value("paymentmethod").toString(), "CEDIT");
  EXPECT_EQ(properties.value("nameofdistributor").toString(), "Alpha Pharma");
  for (const auto& sent : http->requests())  // the hooks send nothing anywhere
    EXPECT_TRUE(sent.url.toString().startsWith(AppConfig::instance().baseUrl));
}

TEST_F(BuyServiceTest, ARefusedCheckoutKeepsTheCartAndSaysWhy) {
  signInWithDistributors();
  buy()->addItemToCart(product(30, 50.0), distributor(7));
  // Eight units are within the product's local stock of 20; the refusal comes from the backend's
  // answer alone.
  buy()->changeCartItemQuantity(8, buy()->state().cart.at(0));
  // Holding the old service means a replacement would have to be a different object, so equal
  // pointers at the end prove it was not discarded.
  const auto orders = container().read(ordersServiceProvider);

  auto placing = buy()->checkout(details());
  http->respondLast(400, R"({"message":"Only 5 of Product 30 available"})");
  // Caught by hand because the message is checked too: the backend's reason must survive in the
  // exception.
  try {
    awaitTask(std::move(placing));
    ADD_FAILURE() << "the refusal was not thrown";
  } catch (const BadRequestException& refusal) {
    EXPECT_TRUE(QString::fromUtf8(refusal.what()).contains("Only 5 of Product 30 available")) << refusal.what();
  }
  ASSERT_EQ(buy()->state().cart.size(), 1);
  EXPECT_EQ(buy()->state().cart.at(0).cartQuantity, 8);
  EXPECT_EQ(analytics->events.size(), 1);  // only the addition
  drainEvents();
  EXPECT_EQ(container().read(ordersServiceProvider), orders);
}

TEST_F(BuyServiceTest, WithoutASessionNothingIsSentAndCheckoutFails) {
  // The cart is kept in the service and needs no session; only sending an order does.
  buy()->addItemToCart(product(30, 50.0), distributor(7));
  EXPECT_THROW(awaitTask(buy()->checkout(details())), UnauthorisedException);
  EXPECT_TRUE(http->requests().isEmpty());
  EXPECT_EQ(buy()->state().cart.size(), 1);
}

TEST_F(BuyServiceTest, ADiscardedServiceIgnoresItsAnswers) {
  signInWithDistributors();
  buy()->addItemToCart(product(30, 50.0), distributor(7));
  auto catalogue = buy()->getDistProducts(7);
  // Two requests are open at once, so their indexes are saved now and each is answered by number
  // later.
  const int catalogueRequest = last();
  auto placing = buy()->checkout(details());
  const int orderRequest = last();
  const std::weak_ptr<ServiceProvider> old = buy();

  container().invalidate(buyServiceProvider);  // as a new session value does
  drainEvents();
  // The two unfinished tasks must not own the service, or it would still be alive here.
  ASSERT_TRUE(old.expired());
  http->respond(catalogueRequest, 200, catalogueAnswer({1}));
  http->respond(orderRequest, 200, "{}");
  // Both tasks have to end normally although their service is gone; an exception would fail the
  // test.
  awaitTask(std::move(catalogue));
  awaitTask(std::move(placing));
  // This reads the new service: the old cart isn't carried over, and the late answers haven't
  // reached it.
  EXPECT_TRUE(buy()->state().cart.isEmpty());
  EXPECT_TRUE(buy()->state().distributorProducts.isEmpty());  // its own list still on its way
  EXPECT_EQ(analytics->events.size(), 1);  // only the addition: the discarded service reported nothing
}

}  // namespace
