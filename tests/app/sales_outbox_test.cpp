// Counter sales through the outbox: kept before they are sent, kept when the backend cannot be
// reached, sent again with the same id until it answers, never sent for another user or branch.

#include "app/modules/sales_outbox/model/unsent_sales_question.h"
#include "app/modules/sales_outbox/service/sales_outbox_notifier.h"
#include "app/modules/sales_outbox/service/sales_outbox_store_provider.h"
#include "platform/clock.h"
#include "stock_service_fixture.h"

#include <QRegularExpression>

using platform::testing::awaitTask;
using namespace stock_testing;

namespace {

class SalesOutboxTest : public StockServiceTest {
 protected:
  void SetUp() override { signInWithStock(Json::array({stockJson(1, "Amoxil", 100.0)})); }

  std::shared_ptr<SalesOutboxNotifier> outbox() { return container().read(salesOutboxServiceProvider); }
  std::shared_ptr<SalesOutboxStore> file() { return container().read(salesOutboxStoreProvider); }

  // Puts one unit of the line in the cart and starts the checkout.
  QCoro::Task<SaleOutcome> sell() {
    stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(0).copyWith(1));
    return stock()->checkOutPos();
  }

  // The requests for POST "/pos/place", in the order sent.
  QList<int> saleRequests() const {
    QList<int> found;
    for (int i = 0; i < int(http->requests().size()); ++i)
      if (http->requests()[i].url.toString().toUtf8() == backend("/pos/place")) found << i;
    return found;
  }
  QByteArray body(int request) const { return http->requests()[request].body; }
  // A later delivery of a sale the counter already called sold: the same body, marked so.
  static QByteArray soldOffline(const QByteArray& first) {
    Json marked = Json::parse(first.toStdString());
    marked["sold_offline"] = true;
    return QByteArray::fromStdString(marked.dump());
  }

  // Ends the request as the case says: an HTTP status, a broken connection (0), or no answer (-1).
  void end(int request, int status) {
    if (status == 0) http->failSocket(request);
    else if (status > 0) http->respond(request, status, R"({"message":"Only 0 of Amoxil left"})");
    else timers.advance(SalesOutboxNotifier::kCheckoutWait);
    platform::testing::drainEvents();
  }
};

struct Ending {
  const char* name;
  int status;  // 0: the connection broke; -1: no answer in time
  bool kept;   // queued and sent again, or refused for good
};

class SaleEndingTest : public SalesOutboxTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SaleEndingTest, TheBackendUnreachableKeepsTheSaleARefusalEndsIt) {
  const Ending ending = GetParam();
  auto sale = sell();
  ASSERT_EQ(saleRequests().size(), 1);
  const int first = saleRequests()[0];
  ASSERT_EQ(file()->unsent(7, 11).size(), 1u);  // written before the answer
  end(first, ending.status);

  if (!ending.kept) {
    EXPECT_THROW(awaitTask(std::move(sale)), BadRequestException);
    EXPECT_EQ(stock()->state().posCart.size(), 1);  // the cart stays to be corrected
    EXPECT_EQ(outbox()->state().waiting(), 0);
    timers.advance(std::chrono::hours(1));
    EXPECT_EQ(saleRequests().size(), 1);  // never sent again
    return;
  }
  EXPECT_EQ(awaitTask(std::move(sale)), SaleOutcome::savedOffline);
  EXPECT_TRUE(stock()->state().posCart.isEmpty());
  EXPECT_EQ(outbox()->state().waiting(), 1);
  if (ending.status < 0) http->failSocket(first);  // the late answer is lost too

  timers.advance(SalesOutboxNotifier::kRetryFirst);
  ASSERT_EQ(saleRequests().size(), 2);
  const int again = saleRequests()[1];
  EXPECT_EQ(body(again), soldOffline(body(first)));  // the same client_sale_id: the backend records it once
  http->respond(again, 200, R"({"message":"Sold","id":41})");
  platform::testing::drainEvents();
  EXPECT_EQ(outbox()->state().waiting(), 0);
  EXPECT_TRUE(file()->unsent(7, 11).empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, SaleEndingTest,
                         ::testing::Values(Ending{"NoConnection", 0, true}, Ending{"NoAnswerInTime", -1, true},
                                           Ending{"ServerFault", 500, true}, Ending{"BadGateway", 502, true},
                                           Ending{"Unavailable", 503, true}, Ending{"Refused", 400, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesOutboxTest, TheSaleCarriesItsIdAndTheInstantAtTheTill) {
  platform::FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 14, 3, 120), Qt::UTC));
  auto sale = sell();
  const Json sent = Json::parse(body(saleRequests()[0]).toStdString());
  std::vector<std::string> keys;
  for (const auto& [key, value] : sent.items()) keys.push_back(key);
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[keys.size() - 3], "order_details");  // appended after the existing keys
  EXPECT_EQ(keys[keys.size() - 2], "client_sale_id");
  EXPECT_EQ(keys.back(), "sold_at");
  EXPECT_EQ(sent["sold_at"], "2026-12-16T09:14:03.120Z");
  const QString id = QString::fromStdString(sent["client_sale_id"].get<std::string>());
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch());
  http->respondLast(200, "{}");
  EXPECT_EQ(awaitTask(std::move(sale)), SaleOutcome::sent);
}

TEST_F(SalesOutboxTest, AKeptSaleSurvivesReopeningTheFileAndIsSentAgain) {
  auto sale = sell();
  const int first = saleRequests()[0];
  http->failSocket(first);
  EXPECT_EQ(awaitTask(std::move(sale)), SaleOutcome::savedOffline);

  // As after a restart: the file is opened anew and the outbox reads it back.
  const auto before = file();
  container().invalidate(salesOutboxStoreProvider);
  platform::testing::drainEvents();
  ASSERT_NE(file(), before);
  EXPECT_EQ(outbox()->state().waiting(), 1);
  ASSERT_EQ(saleRequests().size(), 2);
  EXPECT_EQ(body(saleRequests()[1]), soldOffline(body(first)));
  const OutboxSales kept = file()->unsent(7, 11);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].soldOffline);
  EXPECT_EQ(kept[0].body, body(first));
}

TEST_F(SalesOutboxTest, SalesWaitingGoOldestFirstOneAtATimeAndTheOutboxSaysWhenItIsEmpty) {
  for (int i = 0; i < 2; ++i) {
    auto sale = sell();
    http->failSocket(saleRequests().last());
    EXPECT_EQ(awaitTask(std::move(sale)), SaleOutcome::savedOffline);
    timers.advance(std::chrono::seconds(1));
  }
  // Each checkout sent the oldest sale first and found no backend: both are kept.
  const OutboxSales waiting = outbox()->state().unsent;
  ASSERT_EQ(waiting.size(), 2u);
  bool synced = false;
  QObject::connect(outbox().get(), &SalesOutboxNotifier::synced, [&] { synced = true; });

  outbox()->drain();  // the backend answers again
  const int oldest = saleRequests().last();
  EXPECT_EQ(body(oldest), soldOffline(waiting[0].body));
  outbox()->drain();  // one at a time: nothing more while it is on its way
  EXPECT_EQ(saleRequests().last(), oldest);
  http->respond(oldest, 200, "{}");
  platform::testing::drainEvents();
  const int next = saleRequests().last();
  EXPECT_EQ(body(next), soldOffline(waiting[1].body));
  EXPECT_FALSE(synced);
  http->respond(next, 200, "{}");
  platform::testing::drainEvents();
  EXPECT_TRUE(synced);
}

TEST_F(SalesOutboxTest, OnlyTheSignedInUsersSalesOfThisBranchAreSent) {
  const auto keep = [&](qint64 user, qint64 branch, const char* id) {
    OutboxSale sale;
    sale.clientSaleId = QString::fromLatin1(id);
    sale.userId = user;
    sale.branchId = branch;
    sale.soldAt = QDateTime::currentDateTimeUtc();
    sale.body = QByteArray(R"({"client_sale_id":")") + id + "\"}";
    sale.labels = Json::array();
    file()->add(sale);
  };
  keep(99, 11, "another-user");
  keep(7, 12, "another-branch");
  keep(7, 11, "this-session");
  const int before = int(saleRequests().size());
  container().invalidate(salesOutboxStoreProvider);  // read again, as at the next sign-in
  outbox();
  platform::testing::drainEvents();

  ASSERT_EQ(saleRequests().size(), before + 1);
  const auto& request = http->requests()[saleRequests().last()];
  EXPECT_EQ(request.body, R"({"client_sale_id":"this-session"})");
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(request.header("X-Branch-Id"), "11");
  http->respondLast(200, "{}");
  platform::testing::drainEvents();
  timers.advance(std::chrono::hours(1));
  EXPECT_EQ(saleRequests().size(), before + 1);
  EXPECT_EQ(outbox()->state().waiting(), 0);
  EXPECT_EQ(file()->unsent(99, 11).size(), 1u);
  EXPECT_EQ(file()->unsent(7, 12).size(), 1u);
}

TEST(UnsentSalesQuestion, SaysHowManyInTheRightForm) {
  EXPECT_EQ(unsentSalesQuestion(1), "1 sale has not been sent. Sign out anyway?");
  EXPECT_EQ(unsentSalesQuestion(3), "3 sales have not been sent. Sign out anyway?");
}

}  // namespace
