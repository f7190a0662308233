#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/pos/service/pos_service.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

QByteArray salesAnswer(std::initializer_list<int> ids) {
  Json sales = Json::array();
  for (const int id : ids)
    sales.push_back(Json{{"id", id}, {"order_date", "2024-05-01T10:00:00"}, {"payment_amount", 100.0}});
  return bytes(sales);
}

std::vector<qint64> idsOf(const PosServiceNotifier& service) {
  std::vector<qint64> ids;
  if (const SalesList* sales = service.state().sales.dataOrNull())
    for (const auto& sale : *sales) ids.push_back(sale.id.value_or(-1));
  return ids;
}

class PosServiceTest : public SessionTest {
 protected:
  PosServiceTest() { container().watch(posServiceProvider, &page, [] {}); }

  std::shared_ptr<PosServiceNotifier> pos() { return container().read(posServiceProvider); }

  QByteArray lastPath() const { return http->lastRequest().url.toString().toUtf8(); }

  QObject page;  // the history tab watching the service
};

TEST_F(PosServiceTest, WaitsForASessionThenWalksBackThroughEveryPage) {
  EXPECT_TRUE(pos()->state().sales.isLoading());
  EXPECT_TRUE(http->requests().isEmpty());

  signIn();
  const auto& first = http->lastRequest();
  EXPECT_EQ(first.method, "GET");
  EXPECT_EQ(lastPath(), backend("/pos"));
  EXPECT_EQ(first.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(first.header("X-Branch-Id"), "11");

  http->respondLast(200, salesAnswer({5, 6}));
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{5, 6}));  // the newest sales show at once
  EXPECT_FALSE(pos()->holdsWholeHistory());
  EXPECT_EQ(lastPath(), backend("/pos?before=5&limit=1000"));
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");
  http->respondLast(200, salesAnswer({2, 3, 4}));
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{5, 6}));
  EXPECT_EQ(lastPath(), backend("/pos?before=2&limit=1000"));
  http->respondLast(200, "[]");
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{2, 3, 4, 5, 6}));
  EXPECT_TRUE(pos()->holdsWholeHistory());
  EXPECT_EQ(http->requests().size(), 4);  // sign-in and three pages
}

TEST_F(PosServiceTest, ARefreshStopsAtTheSalesItHoldsAndKeepsTheOlderOnes) {
  signIn();
  http->respondLast(200, salesAnswer({3, 4}));
  http->respondLast(200, salesAnswer({1, 2}));
  http->respondLast(200, "[]");
  const auto before = http->requests().size();

  auto refresh = pos()->init();
  EXPECT_EQ(lastPath(), backend("/pos"));
  http->respondLast(200, salesAnswer({4, 5, 6}));
  awaitTask(std::move(refresh));
  EXPECT_EQ(http->requests().size(), before + 1);
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PosServiceTest, AnEmptyHistoryIsDataAndNeedsNoSecondPage) {
  signIn();
  http->respondLast(200, "[]");
  ASSERT_TRUE(pos()->state().sales.hasData());
  EXPECT_TRUE(pos()->state().sales.dataOrNull()->empty());
  EXPECT_EQ(http->requests().size(), 2);
}

TEST_F(PosServiceTest, AFailedFirstFetchIsAnErrorButAFailedRefreshKeepsTheList) {
  const std::pair<const char*, QByteArray> bad[] = {
      {"status", QByteArray(R"({"message":"down"})")},
      {"not a list", QByteArray(R"({"id": 1})")},
      {"one bad sale", QByteArray(R"([{"id": 1}, {"id": "2"}])")},
  };
  signIn();
  http->respondLast(500, R"({"message":"down"})");
  EXPECT_TRUE(pos()->state().sales.hasError());  // the tab offers a retry instead of spinning

  auto refresh = pos()->init();
  http->respondLast(200, salesAnswer({1}));
  http->respondLast(200, "[]");
  awaitTask(std::move(refresh));
  ASSERT_EQ(idsOf(*pos()), (std::vector<qint64>{1}));

  for (const auto& [what, body] : bad) {  // a failed refresh keeps the list shown
    auto failing = pos()->init();
    http->respondLast(what == std::string("status") ? 500 : 200, body);
    EXPECT_ANY_THROW(awaitTask(std::move(failing))) << what;
    EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{1})) << what;
  }
}

TEST_F(PosServiceTest, AnOlderPageFailingKeepsTheNewestSalesShown) {
  signIn();
  http->respondLast(200, salesAnswer({5, 6}));
  http->respondLast(500, R"({"message":"down"})");
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{5, 6}));
}

TEST_F(PosServiceTest, ANewerFetchSupersedesAnOlderStillWalkingBack) {
  signIn();
  http->respondLast(200, salesAnswer({7, 8}));
  const int olderWalk = int(http->requests().size()) - 1;  // asks for the page before 7

  auto refresh = pos()->init();
  http->respondLast(200, salesAnswer({7, 8, 9}));
  http->respondLast(200, salesAnswer({5, 6}));
  http->respondLast(200, "[]");
  awaitTask(std::move(refresh));
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{5, 6, 7, 8, 9}));

  http->respond(olderWalk, 200, salesAnswer({1, 2}));  // the abandoned walk changes nothing
  EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{5, 6, 7, 8, 9}));
}

TEST_F(PosServiceTest, ADiscardedServiceIgnoresItsAnswer) {
  signIn();
  const int first = int(http->requests().size()) - 1;
  auto before = pos();
  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  auth()->changeBranch(westlands);
  auto after = pos();
  ASSERT_NE(after, before);
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "12");
  before.reset();
  platform::testing::drainEvents();
  http->respond(first, 200, salesAnswer({1}));
  EXPECT_TRUE(after->state().sales.isLoading());
  http->respondLast(200, salesAnswer({2}));
  http->respondLast(200, "[]");
  EXPECT_EQ(idsOf(*after), (std::vector<qint64>{2}));
}

}  // namespace
