#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/pos/service/pos_service.h"
#include "sales_pages.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using namespace session_testing;
using sales_pages::salesPage;

namespace {

constexpr int kFull = PosServiceNotifier::kPageSize;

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

// The numbers from `first` to `last`.
std::vector<qint64> numbers(qint64 first, qint64 last) {
  std::vector<qint64> ids;
  for (qint64 id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

class PosServiceTest : public SessionTest {
 protected:
  PosServiceTest() { container().watch(posServiceProvider, &page, [] {}); }

  std::shared_ptr<PosServiceNotifier> pos() { return container().read(posServiceProvider); }
  OlderSales older() { return pos()->state().older; }

  QByteArray lastPath() const { return http->lastRequest().url.toString().toUtf8(); }
  QByteArray olderPath(qint64 before) const {
    return backend("/pos?before=" + QByteArray::number(before) + "&limit=" + QByteArray::number(kFull));
  }

  // Signs in and answers the first page with sales 1001 to 2000.
  void holdFirstPage() {
    signIn();
    http->respondLast(200, salesPage(2000, kFull));
  }

  QObject page;  // the history tab watching the service
};

TEST_F(PosServiceTest, TheNewestPageShowsAloneUntilAnOlderOneIsAskedFor) {
  EXPECT_TRUE(pos()->state().sales.isLoading());
  EXPECT_TRUE(http->requests().isEmpty());

  signIn();
  const auto& first = http->lastRequest();
  EXPECT_EQ(first.method, "GET");
  EXPECT_EQ(lastPath(), backend("/pos"));
  EXPECT_EQ(first.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(first.header("X-Branch-Id"), "11");
  http->respondLast(200, salesPage(2000, kFull));
  EXPECT_EQ(idsOf(*pos()), numbers(1001, 2000));
  EXPECT_EQ(older(), OlderSales::more);
  EXPECT_EQ(http->requests().size(), 2);  // nothing more until the list asks

  auto olderPage = pos()->loadOlder();
  EXPECT_EQ(lastPath(), olderPath(1001));
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(older(), OlderSales::loading);
  awaitTask(pos()->loadOlder());  // one page at a time
  EXPECT_EQ(http->requests().size(), 3);
  http->respondLast(200, salesPage(2000 - kFull, kFull));
  awaitTask(std::move(olderPage));
  EXPECT_EQ(idsOf(*pos()), numbers(1, 2000));
  EXPECT_EQ(older(), OlderSales::more);
}

// The end is known from a page shorter than a full one; then nothing more is asked for.
TEST_F(PosServiceTest, AShortOrEmptyPageIsTheEndOfTheHistory) {
  const struct {
    const char* what;
    QByteArray older;  // none: the first page is the one that ends it
    QByteArray first;
    std::vector<qint64> held;
  } cases[] = {
      {"short first page", {}, salesAnswer({5, 6}), {5, 6}},
      {"empty first page", {}, "[]", {}},
      {"short older page", salesAnswer({3, 4}), salesPage(2000, kFull), numbers(1001, 2000)},
      {"empty older page", "[]", salesPage(5000, kFull), numbers(4001, 5000)},
  };
  signIn();
  for (const auto& c : cases) {
    auto refresh = pos()->init();
    http->respondLast(200, c.first);
    awaitTask(std::move(refresh));
    std::vector<qint64> held = c.held;
    if (!c.older.isNull()) {
      auto older = pos()->loadOlder();
      http->respondLast(200, c.older);
      awaitTask(std::move(older));
      if (c.older != "[]") held.insert(held.begin(), {3, 4});
    }
    EXPECT_EQ(idsOf(*pos()), held) << c.what;
    EXPECT_EQ(older(), OlderSales::none) << c.what;
    EXPECT_TRUE(pos()->holdsWholeHistory()) << c.what;
    const auto asked = http->requests().size();
    awaitTask(pos()->loadOlder());
    EXPECT_EQ(http->requests().size(), asked) << c.what;
  }
}

TEST_F(PosServiceTest, AFailedOlderPageSaysWhyAndARetryAsksAgain) {
  holdFirstPage();
  auto failing = pos()->loadOlder();
  http->respondLast(500, R"({"message":"down"})");
  EXPECT_ANY_THROW(awaitTask(std::move(failing)));
  EXPECT_EQ(older(), OlderSales::failed);
  EXPECT_TRUE(pos()->state().olderError.contains("500")) << pos()->state().olderError.toStdString();
  EXPECT_EQ(idsOf(*pos()), numbers(1001, 2000));  // the sales shown stay

  auto retry = pos()->loadOlder();
  EXPECT_EQ(lastPath(), olderPath(1001));
  http->respondLast(200, salesAnswer({999, 1000}));
  awaitTask(std::move(retry));
  EXPECT_EQ(pos()->state().sales.dataOrNull()->size(), std::size_t(kFull + 2));
  EXPECT_EQ(older(), OlderSales::none);
}

// A refresh (after a sale) asks for the newest page only and joins it to what is held; a page that
// does not reach back to the held sales starts the history afresh.
TEST_F(PosServiceTest, ARefreshJoinsTheNewestPageToTheSalesHeld) {
  holdFirstPage();
  auto olderPage = pos()->loadOlder();
  http->respondLast(200, salesAnswer({999, 1000}));
  awaitTask(std::move(olderPage));
  const auto before = http->requests().size();

  auto refresh = pos()->init();
  EXPECT_EQ(lastPath(), backend("/pos"));
  http->respondLast(200, salesPage(2003, kFull));
  awaitTask(std::move(refresh));
  EXPECT_EQ(http->requests().size(), before + 1);
  std::vector<qint64> joined{999, 1000};
  for (const qint64 id : numbers(1001, 2003)) joined.push_back(id);
  EXPECT_EQ(idsOf(*pos()), joined);
  EXPECT_EQ(older(), OlderSales::none);  // still the whole history

  auto farAhead = pos()->init();
  http->respondLast(200, salesPage(9000, kFull));
  awaitTask(std::move(farAhead));
  EXPECT_EQ(idsOf(*pos()), numbers(8001, 9000));
  EXPECT_EQ(older(), OlderSales::more);
}

TEST_F(PosServiceTest, ARefreshSupersedesAnOlderPageOnItsWay) {
  holdFirstPage();
  auto olderPage = pos()->loadOlder();
  const int olderAsk = int(http->requests().size()) - 1;

  auto refresh = pos()->init();
  http->respondLast(200, salesPage(2001, kFull));
  awaitTask(std::move(refresh));
  EXPECT_EQ(older(), OlderSales::more);  // the list may ask again
  http->respond(olderAsk, 200, salesPage(1000, kFull));
  awaitTask(std::move(olderPage));
  EXPECT_EQ(idsOf(*pos()), numbers(1001, 2001));  // the superseded page changes nothing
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
  awaitTask(std::move(refresh));
  ASSERT_EQ(idsOf(*pos()), (std::vector<qint64>{1}));

  for (const auto& [what, body] : bad) {  // a failed refresh keeps the list shown
    auto failing = pos()->init();
    http->respondLast(what == std::string("status") ? 500 : 200, body);
    EXPECT_ANY_THROW(awaitTask(std::move(failing))) << what;
    EXPECT_EQ(idsOf(*pos()), (std::vector<qint64>{1})) << what;
  }
}

// An export's range reaches back page by page until its first day is held whole.
TEST_F(PosServiceTest, HoldingBackToADayFetchesThePagesUntilThatDayIsWhole) {
  signIn();
  const auto dayOf = [](qint64 id) { return QDate(2026, 12, 1).addDays(id / 500); };  // 500 sales a day
  http->respondLast(200, salesPage(5000, kFull, dayOf));  // Dec 9 to 11
  std::vector<int> progress;
  bool cancel = false;
  auto hold = pos()->holdBackTo(QDate(2026, 12, 7), [&](int p) { progress.push_back(p); }, [&] { return cancel; });
  EXPECT_EQ(lastPath(), olderPath(4001));
  http->respondLast(200, salesPage(4000, kFull, dayOf));  // Dec 7 to 9: Dec 7 may go on
  EXPECT_EQ(lastPath(), olderPath(3001));
  http->respondLast(200, salesPage(3000, kFull, dayOf));  // Dec 5 to 7
  awaitTask(std::move(hold));
  EXPECT_EQ(idsOf(*pos()), numbers(2001, 5000));
  EXPECT_EQ(older(), OlderSales::more);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  const auto asked = http->requests().size();
  cancel = true;
  awaitTask(pos()->holdBackTo(QDate(2026, 11, 1), {}, [&] { return cancel; }));
  EXPECT_EQ(http->requests().size(), asked);  // cancelled before another page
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
  EXPECT_EQ(idsOf(*after), (std::vector<qint64>{2}));
}

// A session change while an older page is on its way: the new branch's history never hears of it.
TEST_F(PosServiceTest, ASessionChangeSupersedesAnOlderPage) {
  holdFirstPage();
  auto before = pos();
  auto olderPage = before->loadOlder();
  const int olderAsk = int(http->requests().size()) - 1;
  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  auth()->changeBranch(westlands);
  auto after = pos();
  http->respondLast(200, salesAnswer({7}));
  before.reset();
  platform::testing::drainEvents();
  http->respond(olderAsk, 200, salesPage(1000, kFull));
  awaitTask(std::move(olderPage));
  EXPECT_EQ(idsOf(*after), (std::vector<qint64>{7}));
}

}  // namespace
