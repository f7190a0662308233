/*
 * Checks how the orders service fetches, changes and holds its list, with each HTTP answer given
 * by hand. The fixture watches the provider from the start, so signing in brings on the first
 * fetch; a test then calls the service, inspects the last request and answers it. Requests are
 * picked by being the last one or by index, so the order of calls and answers matters. A status
 * change and a backorder answer put the list into loading until the refetch is done, while
 * answering a modified order leaves it on display and finishes earlier.
 */
#include "app/modules/orders/service/orders_service.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using platform::testing::drainEvents;
using namespace session_testing;

namespace {

// The ids keep the order given, so {1, 2, 3} read back as {3, 2, 1} proves the service's ordering
// and not the answer's.
QByteArray ordersAnswer(std::initializer_list<int> ids, const char* status = "PENDING") {
  Json orders = Json::array();
  for (const int id : ids) orders.push_back(Json{{"id", id}, {"order_status", status}});
  return bytes(orders);
}

// Gives an empty result both for an empty list and for no data, so tests that must tell these
// apart check hasData() or isLoading() as well. An order without an id shows up as -1.
std::vector<qint64> idsOf(const OrdersServiceNotifier& service) {
  std::vector<qint64> ids;
  if (const OrderList* orders = service.state().orders.dataOrNull())
    for (const auto& order : *orders) ids.push_back(order.id.value_or(-1));
  return ids;
}

// A session in the distributor's main branch.
void asDistributor(Json& answer) { answer["branch"]["business"]["type"] = "DISTRIBUTOR"; }

class OrdersServiceTest : public SessionTest {
 protected:
  // The callback does nothing because the tests read the state themselves; the watch is there to
  // have the service in use before anyone signs in.
  OrdersServiceTest() { container().watch(ordersServiceProvider, &page, [] {}); }

  // Read afresh on each call, because a change of session replaces the instance and a pointer kept
  // from before would show the old one.
  std::shared_ptr<OrdersServiceNotifier> orders() { return container().read(ordersServiceProvider); }
  // This is the whole URL, query included, which is why it is compared with backend(...) and not
  // with a bare path.
  QByteArray lastPath() const { return http->lastRequest().url.toString().toUtf8(); }

  // Signs in and answers the first fetch with orders 1 to 3.
  void signInWithOrders(const std::function<void(Json&)>& adjust = {}) {
    signIn(adjust);
    // The sign-in has been answered by now, so the last request is the orders fetch that followed
    // it.
    http->respondLast(200, ordersAnswer({1, 2, 3}));
  }

  QObject page;  // the orders page watching the service
};

// An empty `adjust` leaves the sign-in answer as it is, which is the pharmacy case.
struct SideCase {
  const char* name;
  std::function<void(Json&)> adjust;
  const char* path;
};

class OrdersSideTest : public OrdersServiceTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(OrdersSideTest, FetchesItsOwnListAndHoldsItNewestFirst) {
  EXPECT_TRUE(orders()->state().orders.isLoading());  // no session yet: nothing asked
  EXPECT_TRUE(http->requests().isEmpty());
  signIn(GetParam().adjust);
  EXPECT_EQ(http->lastRequest().method, "GET");
  EXPECT_EQ(lastPath(), backend(GetParam().path));
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "11");
  http->respondLast(200, ordersAnswer({1, 2, 3}));
  EXPECT_EQ(idsOf(*orders()), (std::vector<qint64>{3, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, OrdersSideTest,
    ::testing::Values(SideCase{"pharmacy", {}, "/orders/myorders"},
                      SideCase{"distributor", asDistributor, "/orders"},
                      SideCase{"noBusiness", [](Json& a) { a["branch"].erase("business"); }, "/orders"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdersServiceTest, AnEmptyListIsDataAndAFailedFirstFetchIsTheErrorValue) {
  signIn();
  http->respondLast(200, "[]");
  ASSERT_TRUE(orders()->state().orders.hasData());
  EXPECT_TRUE(orders()->state().orders.dataOrNull()->empty());

  // A refresh that fails keeps the list shown.
  auto refresh = orders()->init();
  // Indices start at 0, so the newest request is size - 1. A socket failure means no HTTP answer
  // at all, unlike the status 500 in the next test.
  http->failSocket(int(http->requests().size()) - 1);
  // The state still has its data, so the exception from the task is how a caller learns that the
  // refresh failed.
  EXPECT_ANY_THROW(awaitTask(std::move(refresh)));
  EXPECT_TRUE(orders()->state().orders.hasData());
}

TEST_F(OrdersServiceTest, AFailedFirstFetchBecomesTheError) {
  signIn();
  http->respondLast(500, R"({"message":"boom"})");
  // The sign-in started this fetch, so there is no task to await here and no exception to catch;
  // the events are drained instead.
  drainEvents();
  EXPECT_TRUE(orders()->state().orders.hasError());
}

TEST_F(OrdersServiceTest, AStatusChangeIsSentThenTheListFetchedAgain) {
  signInWithOrders(asDistributor);
  // Order 42 is not among the held orders 1 to 3, and the PUT goes out all the same.
  auto change = orders()->updateOrderStatus(42, Json{{"order_status", "SHIPPED"}});
  EXPECT_TRUE(orders()->state().orders.isLoading());
  EXPECT_EQ(http->lastRequest().method, "PUT");
  EXPECT_EQ(lastPath(), backend("/orders/42"));
  EXPECT_EQ(http->lastRequest().body, R"({"order_status":"SHIPPED"})");
  EXPECT_EQ(http->lastRequest().header("Authorization"), "Bearer tok-1");

  http->respondLast(200, "{}");
  // The refetch is already sent when respondLast() returns, so the next answer can be given
  // without draining events.
  EXPECT_EQ(http->lastRequest().method, "GET");
  EXPECT_EQ(lastPath(), backend("/orders"));
  EXPECT_TRUE(orders()->state().orders.isLoading());
  http->respondLast(200, ordersAnswer({1, 42}, "SHIPPED"));
  awaitTask(std::move(change));
  EXPECT_EQ(idsOf(*orders()), (std::vector<qint64>{42, 1}));

  // Answering returned lines: a GET of the path, then the list.
  auto returned = orders()->updateOrderget(QStringLiteral("/orders/42/backorder/?action=accept"));
  EXPECT_TRUE(orders()->state().orders.isLoading());
  EXPECT_EQ(http->lastRequest().method, "GET");
  EXPECT_EQ(lastPath(), backend("/orders/42/backorder/?action=accept"));
  // The first answer is for the backorder path, the second for the list fetch it sets off. The
  // task ends only after both, so awaiting it in between would not finish.
  http->respondLast(200, "{}");
  http->respondLast(200, ordersAnswer({42}));
  awaitTask(std::move(returned));
  EXPECT_EQ(idsOf(*orders()), (std::vector<qint64>{42}));
}

// A refused change (or a failed fetch after it) shows the list as it was and throws the reason, so
// the page can say why instead of loading forever.
TEST_F(OrdersServiceTest, AFailedChangePutsTheListBack) {
  signInWithOrders(asDistributor);
  auto refused = orders()->updateOrderStatus(2, Json{{"order_status", "ACCEPTED"}});
  http->respondLast(400, R"({"message":"Only 3 of Amoxil 500 left"})");
  // The backend's 400 reaches the caller as this exception type, through the task.
  EXPECT_THROW(awaitTask(std::move(refused)), BadRequestException);
  EXPECT_EQ(idsOf(*orders()), (std::vector<qint64>{3, 2, 1}));

  auto refetchFails = orders()->updateOrderget(QStringLiteral("/orders/2/backorder/?action=accept"));
  // Here the change itself is accepted and the refetch fails, which must also bring back the list
  // from before.
  http->respondLast(200, "{}");
  http->failSocket(int(http->requests().size()) - 1);
  EXPECT_ANY_THROW(awaitTask(std::move(refetchFails)));
  EXPECT_EQ(idsOf(*orders()), (std::vector<qint64>{3, 2, 1}));
}

TEST_F(OrdersServiceTest, AnsweringAModifiedOrderKeepsTheListAndFetchesAfterTheAnswer) {
  signInWithOrders();
  // Counted after the first fetch, so the two requests added below are exactly the POST and the
  // list GET.
  const auto before = http->requests().size();
  auto answer = orders()->updateOrderpost(QStringLiteral("/orders/partial/5?action=accept"));
  EXPECT_EQ(http->lastRequest().method, "POST");
  EXPECT_EQ(lastPath(), backend("/orders/partial/5?action=accept"));
  EXPECT_TRUE(http->lastRequest().body.isEmpty());
  EXPECT_TRUE(orders()->state().orders.hasData());  // no loading

  http->respondLast(200, R"({"message":"accept"})");
  awaitTask(std::move(answer));  // done before the list is back
  EXPECT_EQ(http->requests().size(), before + 2);
  EXPECT_EQ(lastPath(), backend("/orders/myorders"));
  EXPECT_TRUE(http->isPending(int(http->requests().size()) - 1));
  http->respondLast(200, ordersAnswer({5}, "ACCEPTED"));
  EXPECT_EQ(idsOf(*orders()), (std::vector<qint64>{5}));
}

TEST_F(OrdersServiceTest, ADiscardedServiceIgnoresTheAnswerToItsChange) {
  signInWithOrders();
  auto before = orders();
  auto change = before->updateOrderStatus(3, Json{{"order_status", "DELIVERED"}});
  // Kept as an index because the branch change below sends another request, after which
  // respondLast() would no longer reach the PUT.
  const int put = int(http->requests().size()) - 1;
  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  auth()->changeBranch(westlands);  // the session changes: the service is discarded
  auto after = orders();
  ASSERT_NE(after, before);
  // The test's own pointer would otherwise keep the old service alive, and the late answer would
  // not meet a discarded one.
  before.reset();
  drainEvents();
  http->respond(put, 200, "{}");  // nothing of the discarded service is touched
  // Had the old service refetched after its PUT, that would be the last request, and the new
  // service would not receive order 7.
  http->respondLast(200, ordersAnswer({7}));
  EXPECT_EQ(idsOf(*after), (std::vector<qint64>{7}));
}

TEST_F(OrdersServiceTest, WithoutASessionAFetchFailsAtOnce) {
  // No answer is given here: the task has to fail by itself, without waiting for a request.
  EXPECT_THROW(awaitTask(orders()->init()), UnauthorisedException);
}

}  // namespace
