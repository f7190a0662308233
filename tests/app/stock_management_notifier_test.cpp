/*
 * Checks the stock service against a fake backend: the branch stock, the product catalogue,
 * changes to stock, the counter's cart and checkout, and the analytics events. Calls are started,
 * their requests inspected and answered, and their tasks awaited last. The parts share one state:
 * each new stock list also reprices the cart, and a checkout sends the cart with the discount and
 * payment type stored beside it. Successful changes and sales end their own task first and leave a
 * stock fetch pending, which a test must answer before the list can move on.
 */
#include "analytics_recorder.h"
#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/networking/apis/list_answer.h"
#include "app/modules/stock_management/model/stock_analytics.h"
#include "app/modules/stock_management/model/stock_request_bodies.h"
#include "platform/clock.h"
#include "platform/testing/await_task.h"
#include "stock_service_fixture.h"

using platform::testing::awaitTask;
using namespace stock_testing;

namespace {

// A line without an id shows up as -1, so it stays visible in a comparison instead of being
// skipped.
QList<qint64> ids(const StockList& lines) {
  QList<qint64> out;
  for (const auto& l : lines) out << l.id.value_or(-1);
  return out;
}

Json twoLines() { return Json::array({stockJson(1, "Amoxil", 50.0), stockJson(2, "Zinc", 120.0)}); }

TEST_F(StockServiceTest, WithoutASessionNothingIsSent) {
  // The service exists without a session but keeps both lists loading; the rest are the cart's
  // starting values.
  const StockManagementState& s = stock()->state();
  EXPECT_TRUE(http->requests().isEmpty());
  EXPECT_TRUE(s.allStockData.isLoading());
  EXPECT_TRUE(s.allProductsData.isLoading());
  EXPECT_TRUE(s.posCart.isEmpty());
  EXPECT_EQ(s.posDiscount, 0);
  EXPECT_EQ(s.paymentType, "");
}

TEST_F(StockServiceTest, SignInFetchesTheBranchStock) {
  signIn();
  const auto& request = http->lastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url.toString().toUtf8(), backend("/stock"));
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(request.header("X-Branch-Id"), "11");
  http->respondLast(200, bytes(twoLines()));
  ASSERT_TRUE(stock()->state().allStockData.hasData());
  EXPECT_EQ(ids(*stock()->state().allStockData.dataOrNull()), (QList<qint64>{1, 2}));
}

TEST_F(StockServiceTest, AFetchWritesIntoTheStateCurrentWhenItArrives) {
  signIn();
  // Same id and price as in the answer below. A line absent from the new list would be taken out
  // of the cart, which would hide what is tested here.
  StockData line = StockData::fromJson(stockJson(1, "Amoxil", 50.0));
  stock()->addToPosCart(line);
  // Cart and discount change while the fetch is on its way. A service that wrote back a state
  // copied before the request would lose both.
  stock()->updatePosDiscount(5.0);
  http->respondLast(200, bytes(twoLines()));
  EXPECT_TRUE(stock()->state().allStockData.hasData());
  EXPECT_EQ(ids(stock()->state().posCart), (QList<qint64>{1}));
  EXPECT_EQ(stock()->state().posDiscount, 5.0);
}

TEST_F(StockServiceTest, AFailedFirstFetchIsAnErrorButAFailedRefreshKeepsTheList) {
  signIn();
  // Status 200, but an object where a list is expected, which counts as a failed fetch.
  http->respondLast(200, R"({"id": 1})");
  EXPECT_TRUE(stock()->state().allStockData.hasError());

  auto retry = stock()->init();
  http->respondLast(200, bytes(twoLines()));
  awaitTask(std::move(retry));
  auto refresh = stock()->init();
  // The price is the integer 500, not 500.0. A price must be a JSON number with a decimal part, so
  // the whole list is rejected.
  http->respondLast(200, R"([{"id": 1, "selling_price": 500}])");
  EXPECT_THROW(awaitTask(std::move(refresh)), JsonTypeError);
  ASSERT_TRUE(stock()->state().allStockData.hasData());
  EXPECT_EQ(stock()->state().allStockData.dataOrNull()->size(), 2);
}

TEST_F(StockServiceTest, CatalogueIsFetchedOnceAndAgainAfterAFailure) {
  signInWithStock(twoLines());
  // The count so far is also the index of the next request, which is how the socket failure below
  // finds it.
  const qsizetype before = http->requests().size();
  auto first = stock()->initAllStock();
  auto meanwhile = stock()->initAllStock();  // a second opening while the first is on its way
  // Finishes while the first request is still unanswered: the second call neither sends nor waits.
  awaitTask(std::move(meanwhile));
  ASSERT_EQ(http->requests().size(), before + 1);
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/products/all"));
  http->failSocket(int(before));
  EXPECT_THROW(awaitTask(std::move(first)), FetchDataException);
  EXPECT_TRUE(stock()->state().allProductsData.hasError());

  // After an error the catalogue may be asked for again, so this call sends a second request.
  auto second = stock()->initAllStock();
  ASSERT_EQ(http->requests().size(), before + 2);
  http->respondLast(200, R"([{"id": 1, "name": "Amoxil", "strength": ["250 MG"]}])");
  awaitTask(std::move(second));
  ASSERT_TRUE(stock()->state().allProductsData.hasData());
  // With data present the call returns without sending, hence the unchanged count.
  awaitTask(stock()->initAllStock());
  EXPECT_EQ(http->requests().size(), before + 2);
}

// A form result as the stock dialogs build it.
StockData formLine() {
  StockData s;
  // Plays two parts: the product's id in the body of an addition, and the stock line's id in the
  // path of an edit or deletion.
  s.id = 41;
  s.quantity = 12;
  s.alertQuantity = 5;
  s.desiredQuantity = 40;
  s.strength = "500 MG";
  // Midnight in the machine's own time zone, so the day stays 1 May when read back in local time.
  // Adding sends it as "2025-05-01", editing as these milliseconds.
  s.expiryDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0)).toMSecsSinceEpoch();
  s.notificationPeriod = 3;
  s.taxRate = 16.0;
  s.isTaxable = true;
  s.costPrice = 320.5;
  s.sellingPrice = 99.99;
  return s;
}

TEST_F(StockServiceTest, ChangesSendExactBodiesThenRefresh) {
  signInWithStock(twoLines());
  // Computed rather than written out, because the number depends on the machine's time zone.
  const QByteArray expiryMs = QByteArray::number(formLine().expiryDate.value());
  StockData untaxed = formLine();
  untaxed.isTaxable = false;
  // An addition without a tax rate still sends the key, as `"taxRate":null`.
  untaxed.taxRate.reset();
  StockData discount;
  discount.id = 41;
  discount.promotionAmt = 20.0;
  // Has no amount, yet the body still switches the promotion on and sends the amount as null.
  StockData emptyDiscount;
  emptyDiscount.id = 41;
  StockData priceOnly = formLine();  // the form leaves out a quantity nobody typed
  priceOnly.quantity.reset();
  // The call is wrapped in a function so that its request goes out in its own turn of the loop,
  // not while the table is built.
  struct Case {
    const char* what;
    std::function<QCoro::Task<>()> run;
    QByteArray method, path, body;
  };
  // Bodies are compared byte for byte, so key order and number format count: a discount is sent as
  // 20.0, its removal as plain 0. A missing quantity drops its key from an edit, unlike the null
  // tax rate of an addition. The branch id 11 comes from the session, as the form has none.
  const Case cases[] = {
      {"add", [&] { return stock()->addStock({formLine(), untaxed}); }, "POST", "/stock",
       R"([{"product":{"id":41},"quantity":12,"alert_quantity":5,"branch":{"id":11},"expiry_date":"2025-05-01",)"
       R"("notification_period":3,"selling_price":99.99,"cost_price":320.5,"isTaxable":true,"taxRate":16.0,"strength":"500 MG"},)"
       R"({"product":{"id":41},"quantity":12,"alert_quantity":5,"branch":{"id":11},"expiry_date":"2025-05-01",)"
       R"("notification_period":3,"selling_price":99.99,"cost_price":320.5,"isTaxable":false,"taxRate":null,"strength":"500 MG"}])"},
      {"edit", [&] { return stock()->editStock(formLine()); }, "PUT", "/stock/41",
       R"({"quantity":12,"selling_price":99.99,"alert_quantity":5,"desired_quantity":40,"cost_price":320.5,"expiry_date":)" +
           expiryMs + R"(,"notification_period":3,"taxRate":16.0,"isTaxable":true,"strength":"500 MG"})"},
      {"price-only edit", [&] { return stock()->editStock(priceOnly); }, "PUT", "/stock/41",
       R"({"selling_price":99.99,"alert_quantity":5,"desired_quantity":40,"cost_price":320.5,"expiry_date":)" +
           expiryMs + R"(,"notification_period":3,"taxRate":16.0,"isTaxable":true,"strength":"500 MG"})"},
      {"discount", [&] { return stock()->addDiscount(discount); }, "PUT", "/stock/41",
       R"({"promotion_amt":20.0,"promotion":true})"},
      {"empty discount", [&] { return stock()->addDiscount(emptyDiscount); }, "PUT", "/stock/41",
       R"({"promotion_amt":null,"promotion":true})"},
      {"remove discount", [&] { return stock()->removeDiscount(formLine()); }, "PUT", "/stock/41",
       R"({"promotion_amt":0,"promotion":false})"},
      {"delete", [&] { return stock()->deleteStock(formLine()); }, "DELETE", "/stock/41", ""},
      {"barcode", [&] { return stock()->addBarcode(141, QStringLiteral("5012345678900")); }, "POST",
       "/products/141/barcodes", R"({"barcode":"5012345678900"})"},
  };
  for (const Case& c : cases) {
    auto task = c.run();
    // Has to be checked before the answer, since answering makes the refresh the newest request.
    const auto& request = http->lastRequest();
    EXPECT_EQ(request.method, c.method) << c.what;
    EXPECT_EQ(request.url.toString().toUtf8(), backend(QString::fromUtf8(c.path))) << c.what;
    EXPECT_EQ(request.body, c.body) << c.what;
    // Counted after the change was sent, so this is also the index the refresh will get.
    const qsizetype sent = http->requests().size();
    http->respondLast(200, "{}");
    awaitTask(std::move(task));  // done before the refresh that follows has an answer
    // Exactly one request follows, even for the barcode, because this test never opened the
    // catalogue.
    ASSERT_EQ(http->requests().size(), sent + 1) << c.what;
    EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/stock")) << c.what;
    EXPECT_TRUE(http->isPending(int(sent))) << c.what;
    // Answers the refresh so that the next case starts with nothing left over from this one.
    http->respondLast(200, bytes(twoLines()));
  }
}

TEST_F(StockServiceTest, ABarcodeAddedFetchesTheCatalogueAgainWhenItWasHere) {
  signInWithStock(twoLines());
  auto catalogue = stock()->initAllStock();
  http->respondLast(200, R"([{"id": 141, "name": "Amoxil", "barcodes": []}])");
  awaitTask(std::move(catalogue));
  auto task = stock()->addBarcode(141, QStringLiteral("5012345678900"));
  http->respondLast(200, "{}");
  awaitTask(std::move(task));
  // Two fetches follow here, so they are looked up by path rather than by relying on which was
  // sent last.
  ASSERT_GE(pendingIndex("/products/all"), 0);
  ASSERT_GE(pendingIndex("/stock"), 0);
  answer("/products/all", R"([{"id": 141, "name": "Amoxil", "barcodes": ["5012345678900"]}])");
  EXPECT_EQ(stock()->state().allProductsData.dataOrNull()->at(0).barcodes, QStringList{"5012345678900"});
}

TEST_F(StockServiceTest, AFailedChangeDoesNotRefresh) {
  signInWithStock(twoLines());
  auto task = stock()->deleteStock(formLine());
  // Taken after the deletion was sent, so any further request would be a refresh that must not
  // happen.
  const qsizetype sent = http->requests().size();
  http->respondLast(403, R"({"message":"no"})");
  EXPECT_THROW(awaitTask(std::move(task)), UnauthorisedException);
  EXPECT_EQ(http->requests().size(), sent);

  StockData noExpiry = formLine();
  // An addition needs an expiry date. The lack of one is found before sending, so the count stays
  // the same.
  noExpiry.expiryDate.reset();
  EXPECT_THROW(awaitTask(stock()->addStock({noExpiry})), std::invalid_argument);
  EXPECT_EQ(http->requests().size(), sent);
}

TEST_F(StockServiceTest, CartKeepsNewestFirstAndAppliesAPromotionOnce) {
  signInWithStock(twoLines());
  auto s = stock();
  // Costs 100.0 with 20.0 off, so it enters the cart at 80.0.
  const StockData a = StockData::fromJson(stockJson(1, "A", 100.0, [](Json& j) {
    j["promotion"] = true;
    j["promotion_amt"] = 20.0;
  }));
  const StockData b = StockData::fromJson(stockJson(2, "B", 50.0));
  const StockData c = StockData::fromJson(stockJson(3, "C", 10.0));
  for (const StockData& line : {a, b, c}) s->addToPosCart(line.copyWith(1));
  EXPECT_EQ(ids(s->state().posCart), (QList<qint64>{3, 2, 1}));
  EXPECT_EQ(s->state().posCart[2].sellingPrice, 80.0);

  // Editing moves the line to the front: 3, 2, 1 becomes 1, 3, 2. The price must stay 80.0; taking
  // the discount off again would give 60.0.
  s->editPosCart(s->state().posCart[2].copyWith(3));
  EXPECT_EQ(ids(s->state().posCart), (QList<qint64>{1, 3, 2}));
  EXPECT_EQ(s->state().posCart[0].sellingPrice, 80.0);
  EXPECT_EQ(s->state().posCart[0].quantity, 3);

  s->addToPosCart(b);
  s->removeFromPosCart(b);
  EXPECT_EQ(ids(s->state().posCart), (QList<qint64>{1, 3}));
  s->clearPosCart();
  EXPECT_TRUE(s->state().posCart.isEmpty());
}

class CheckoutTest : public StockServiceTest {
 protected:
  void SetUp() override {
    signInWithStock(twoLines());
    const StockData promo = StockData::fromJson(stockJson(1, "Amoxil", 100.0, [](Json& j) {
      j["promotion"] = true;
      j["promotion_amt"] = 20.0;
    }));
    // Without a product the line can still be sold; its `product_id` is then sent as null.
    const StockData noProduct = StockData::fromJson(stockJson(2, "Zinc", 50.0, [](Json& j) { j.erase("product"); }));
    stock()->addToPosCart(promo.copyWith(1));
    stock()->addToPosCart(noProduct.copyWith(2));
    // Newest first, the cart is 2, 1 at this point, so index 1 is the promoted line. Editing it
    // brings it to the front, giving the order 1, 2 that the tests expect.
    stock()->editPosCart(stock()->state().posCart[1].copyWith(3));
    stock()->updatePosDiscount(20.0);
    stock()->updatePosPaymentType("CASH");
  }
};

TEST_F(CheckoutTest, SendsTheCartInOrderAndEmptiesOnlyWhatItSent) {
  // Has to exist before the checkout starts, because `sold_at` in the body is taken from it.
  platform::FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 14, 3, 120), Qt::UTC));
  auto task = stock()->checkOutPos();
  const auto& request = http->lastRequest();
  // The sale's id is not known beforehand, so it is read from the body and put back into the
  // expected text; everything else is compared exactly.
  const std::string id = Json::parse(request.body.toStdString())["client_sale_id"].get<std::string>();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url.toString().toUtf8(), backend("/pos/place"));
  const QByteArray ref = AppConfig::instance().posPaymentRef.toUtf8();
  // Each `total_price` is before the cart's discount, which comes off only in `payment_amount`:
  // 240.0 + 100.0 - 20.0 = 320.0.
  EXPECT_EQ(request.body, R"({"order_type":"POS","payment_ref":")" + ref +
                              R"(","payment_status":"PAID","placed_by":"Amina Otieno","discount":20.0,)"
                              R"("payment_method":"CASH","payment_amount":320.0,"order_details":[)"
                              R"({"product_id":101,"quantity":3,"item_price":80.0,"total_price":240.0,"stock_id":1},)"
                              R"({"product_id":null,"quantity":2,"item_price":50.0,"total_price":100.0,"stock_id":2}],)"
                              R"("client_sale_id":")" + QByteArray::fromStdString(id) +
                              R"(","sold_at":"2026-12-16T09:14:03.120Z"})");
  bool placed = false;
  QObject::connect(stock().get(), &StockManageMentNotifier::salePlaced, [&] { placed = true; });
  stock()->addToPosCart(StockData::fromJson(stockJson(3, "Late", 10.0)).copyWith(1));  // added while on its way
  http->respondLast(200, "{}");
  awaitTask(std::move(task));  // done before the stock fetch that follows has an answer
  EXPECT_TRUE(placed);
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/stock"));
  EXPECT_TRUE(http->isPending(int(http->requests().size()) - 1));
  EXPECT_EQ(ids(stock()->state().posCart), (QList<qint64>{3}));
  EXPECT_EQ(stock()->state().posDiscount, 20.0);
  EXPECT_EQ(stock()->state().paymentType, "CASH");
}

TEST_F(CheckoutTest, ARefusedSaleLeavesEverythingAsItWas) {
  auto task = stock()->checkOutPos();
  http->respondLast(400, R"({"message":"Only 2 of Amoxil left"})");
  EXPECT_THROW(awaitTask(std::move(task)), BadRequestException);
  // The cart is emptied on success only, so a refused sale can be corrected and sent again.
  EXPECT_EQ(ids(stock()->state().posCart), (QList<qint64>{1, 2}));
  EXPECT_EQ(stock()->state().posDiscount, 20.0);
  EXPECT_EQ(stock()->state().paymentType, "CASH");
}

TEST_F(CheckoutTest, RefusesWithoutSendingWhatCannotBeSold) {
  const qsizetype sent = http->requests().size();
  // Just 0.01 above the total, to test the limit closely.
  stock()->updatePosDiscount(340.01);  // the total is 340.0
  try {
    awaitTask(stock()->checkOutPos());
    ADD_FAILURE() << "an over-large discount was sent";
  } catch (const PosCheckoutRefused& refused) {
    EXPECT_EQ(refused.message(), kDiscountAboveTotal);
  }
  // Removes the first reason for refusal, so the next one can only come from the missing price.
  stock()->updatePosDiscount(0);
  StockData noPrice = StockData::fromJson(stockJson(9, "Free", 1.0, [](Json& j) { j["selling_price"] = nullptr; }));
  // The cart accepts a line without a price; it is the checkout that refuses it.
  stock()->addToPosCart(noPrice.copyWith(1));
  EXPECT_THROW(awaitTask(stock()->checkOutPos()), PosCheckoutRefused);
  EXPECT_EQ(http->requests().size(), sent);
  // The two lines from SetUp() and the unpriced one: a refusal takes nothing out.
  EXPECT_EQ(stock()->state().posCart.size(), 3);
}

// The counter sells at the prices of the latest list; a line that can no longer be sold leaves the
// cart, and the page is told its name.
TEST_F(StockServiceTest, EachStockListRepricesTheCartAndTakesOutWhatCannotBeSold) {
  // Returns a function that changes a line's JSON. The amount is captured by value because that
  // function outlives this call.
  const auto promoted = [](double amount) {
    return [amount](Json& j) {
      j["promotion"] = true;
      j["promotion_amt"] = amount;
    };
  };
  signInWithStock(Json::array({stockJson(1, "Amoxil", 100.0), stockJson(2, "Zinc", 50.0),
                               stockJson(3, "Gone", 10.0), stockJson(4, "Unpriced", 20.0),
                               stockJson(5, "Panadol", 80.0, promoted(10.0))}));
  // Adding 1 to 5 in turn gives the cart 5, 4, 3, 2, 1, which makes last() Amoxil. Editing it then
  // gives 1, 5, 4, 3, 2.
  for (const StockData& line : *stock()->state().allStockData.dataOrNull()) stock()->addToPosCart(line.copyWith(1));
  stock()->editPosCart(stock()->state().posCart.last().copyWith(3));  // Amoxil, 3 units, now in front
  stock()->updatePosDiscount(5.0);
  QStringList left;
  QObject::connect(stock().get(), &StockManageMentNotifier::cartLinesLeft,
                   [&](const QStringList& names) { left << names; });

  auto refresh = stock()->init();
  const auto unpriced = [](Json& j) { j["selling_price"] = nullptr; };
  http->respondLast(200, bytes(Json::array({stockJson(1, "Amoxil", 120.0),                   // a new price
                                            stockJson(2, "Zinc", 50.0),                      // as it was
                                            stockJson(4, "Unpriced", 20.0, unpriced),        // no longer priced
                                            stockJson(5, "Panadol", 80.0, promoted(15.0))})));  // a new discount
  awaitTask(std::move(refresh));

  const StockList& cart = stock()->state().posCart;
  EXPECT_EQ(ids(cart), (QList<qint64>{1, 5, 2}));
  EXPECT_EQ(cart[0].sellingPrice, 120.0);
  EXPECT_EQ(cart[0].quantity, 3);
  // The new list's 80.0 less its 15.0. The discount is not taken from the 70.0 the cart held
  // before.
  EXPECT_EQ(cart[1].sellingPrice, 65.0);
  EXPECT_EQ(cart[1].quantity, 1);
  EXPECT_EQ(cart[2].sellingPrice, 50.0);
  // Names come in cart order, where 4 stood before 3.
  EXPECT_EQ(left, (QStringList{"Unpriced", "Gone"}));
  EXPECT_EQ(stock()->state().posDiscount, 5.0);

  auto sale = stock()->checkOutPos();  // sold at the new prices
  const Json sent = Json::parse(http->lastRequest().body.toStdString());
  EXPECT_EQ(sent["order_details"][0]["item_price"].dump(), "120.0");
  EXPECT_EQ(sent["order_details"][1]["item_price"].dump(), "65.0");
  // 3 x 120.0 + 65.0 + 50.0 = 475.0, less the discount of 5.0.
  EXPECT_EQ(sent["payment_amount"].dump(), "470.0");
  http->respondLast(200, "{}");
  awaitTask(std::move(sale));
}

TEST_F(StockServiceTest, AddingStockAndASaleEachConsultTheAnalyticsHookOnce) {
  auto analytics = std::make_shared<AnalyticsRecorder>();
  container().read(mixpanelServiceProvider)->setState(AnalyticsClientState::data(analytics));
  signInWithStock(twoLines());
  auto catalogue = stock()->initAllStock();
  // The product's id matches the form line's 41. The form has no name or brand, so the event has
  // to find them in the catalogue.
  http->respondLast(200, R"([{"id": 41, "name": "Amoxil", "brand": "GSK", "packSize": "10 x 10"}])");
  awaitTask(std::move(catalogue));
  // Turns the event's list into maps that can be compared directly; at() requires the event to
  // exist, hence the size assertions before each use.
  const auto productsOf = [&](int event) {
    QList<QVariantMap> products;
    for (const QVariant& product : analytics->events.at(event).second.value("products").toList())
      products << product.toMap();
    return products;
  };

  auto refused = stock()->addStock({formLine()});
  http->respondLast(400, R"({"message":"no"})");
  EXPECT_THROW(awaitTask(std::move(refused)), BadRequestException);
  EXPECT_TRUE(analytics->events.isEmpty());  // nothing was added

  auto added = stock()->addStock({formLine()});
  http->respondLast(200, "{}");
  awaitTask(std::move(added));
  ASSERT_EQ(analytics->events.size(), 1);
  EXPECT_EQ(analytics->events[0].first, kAddStockEvent);
  // The pack size is left out of this event although the catalogue has one, whereas the sale's
  // event below does carry `pack_size`.
  EXPECT_EQ(productsOf(0), (QList<QVariantMap>{QVariantMap{{"name", "Amoxil"}, {"brand", "GSK"}}}));

  // Index 1 is Zinc, the second of the two lines.
  stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(1).copyWith(2));
  auto sale = stock()->checkOutPos();
  http->respondLast(200, "{}");
  awaitTask(std::move(sale));
  ASSERT_EQ(analytics->events.size(), 2);
  EXPECT_EQ(analytics->events[1].first, kPosSaleEvent);
  EXPECT_EQ(productsOf(1), (QList<QVariantMap>{QVariantMap{{"name", "Zinc"}, {"brand", "GSK"}, {"pack_size", ""}}}));
  for (const auto& request : http->requests()) {  // the hooks send nothing anywhere
    const QString url = request.url.toString();
    EXPECT_TRUE(url.startsWith(AppConfig::instance().baseUrl)) << url.toStdString();
  }
}

TEST_F(StockServiceTest, ADiscardedServiceIgnoresItsAnswers) {
  signInWithStock(twoLines());
  auto old = stock();
  auto change = old->deleteStock(formLine());
  // Each request's index is noted as soon as it is sent, because the next call makes another one
  // the newest.
  const int deleteAt = int(http->requests().size()) - 1;
  auto catalogue = old->initAllStock();
  const int catalogueAt = int(http->requests().size()) - 1;
  // Gives the checkout something to sell; the same cart serves below to show that it stays with
  // the old service.
  old->addToPosCart(formLine());
  auto sale = old->checkOutPos();
  const int saleAt = int(http->requests().size()) - 1;

  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  auth()->changeBranch(westlands);
  EXPECT_NE(stock(), old);
  // Drops the last reference held here, so the answers arrive after the service has been
  // discarded.
  old.reset();
  platform::testing::drainEvents();

  http->respond(deleteAt, 200, "{}");
  http->respond(catalogueAt, 200, "[]");
  http->respond(saleAt, 200, "{}");
  // All three callers must see their tasks end without an exception, though nobody is left to use
  // the answers.
  awaitTask(std::move(change));
  awaitTask(std::move(catalogue));
  awaitTask(std::move(sale));
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "12");  // no refresh from the old service
  EXPECT_TRUE(stock()->state().posCart.isEmpty());
}

// Long answers convert on a worker thread; the last answer to arrive still wins.
TEST_F(StockServiceTest, ALongAnswerConvertsOffTheUiThreadAndTheLastAnswerStillWins) {
  signInWithStock(twoLines());
  Json many = Json::array();
  for (int i = 0; i < 5000; ++i) many.push_back(stockJson(1000 + i, "Line", 10.0));
  const QByteArray longAnswer = bytes(many);
  // Guards the test's premise: below this size the answer would be converted at once and the
  // worker would go untested.
  ASSERT_GE(longAnswer.size(), kLongListAnswerBytes);
  // Dereferences without a check, so it may be called only while a list is shown, as it is from
  // signInWithStock() on.
  const auto shown = [this] { return stock()->state().allStockData.dataOrNull()->size(); };

  auto refresh = stock()->init();
  http->respondLast(200, longAnswer);
  EXPECT_EQ(shown(), 2);  // still converting: the UI thread went on
  awaitTask(std::move(refresh));
  EXPECT_EQ(shown(), 5000);

  // The older answer is still being converted when the newer, short one arrives and is shown. Once
  // the conversion ends, its 5000 lines must be dropped rather than replace the two.
  auto older = stock()->init();
  http->respondLast(200, longAnswer);
  auto newer = stock()->init();
  http->respondLast(200, bytes(twoLines()));  // short: shown at once
  EXPECT_EQ(shown(), 2);
  awaitTask(std::move(older));
  awaitTask(std::move(newer));
  EXPECT_EQ(shown(), 2);

  // An integer where the other lines have 10.0. The error arises while converting, yet must reach
  // the caller awaiting init(), and the two lines already shown stay.
  many[4321]["selling_price"] = 500;  // one bad line fails a long answer as it fails a short one
  auto bad = stock()->init();
  http->respondLast(200, bytes(many));
  EXPECT_THROW(awaitTask(std::move(bad)), JsonTypeError);
  EXPECT_EQ(shown(), 2);
}

}  // namespace
