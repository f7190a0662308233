/*
 * Drives the dashboard's analytics service through sign-in, failure, refresh and branch switch
 * against a fake transport. The fixture watches the provider for its whole life, and each test
 * answers the recorded requests by hand and then reads the service's state. Invalidating the
 * provider or changing the branch replaces the notifier, so the tests tell an old one from its
 * successor by pointer and by request index.
 */
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/dashboard/service/dashboard_service_notifier.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

const QByteArray kSummary = R"({"total_orders": 3, "total_products": 12, "total_sales": 4500.5,
  "total_daily_sales": 250.0, "periodic_sales": {"daily_sales": {"1": 0.0, "2": 250.0}}})";

class DashboardServiceTest : public SessionTest {
 protected:
  DashboardServiceTest() { container().watch(dashboardServiceProvider, &page, [] {}); }

  // Reads the provider anew on each call, because a kept pointer would go on naming the discarded
  // notifier after an invalidation.
  std::shared_ptr<DashBoardServiceNotifier> dashboard() { return container().read(dashboardServiceProvider); }
  const AsyncValue<OrdersAnalytics>& analytics() { return dashboard()->state().analytics; }
  int lastIndex() const { return int(http->requests().size()) - 1; }


  QObject page;  // keeps the service watched, as the open dashboard does
};

TEST_F(DashboardServiceTest, WaitsForASessionThenFetchesTheSummaryOfItsBranch) {
  EXPECT_TRUE(analytics().isLoading());
  EXPECT_TRUE(http->requests().isEmpty());

  signIn();
  const auto& request = http->lastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url.toString().toUtf8(), backend("/orders/analytics"));
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(request.header("X-Branch-Id"), "11");
  EXPECT_TRUE(analytics().isLoading());

  http->respondLast(200, kSummary);
  const OrdersAnalytics* summary = analytics().dataOrNull();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->totalProducts, 12);
  EXPECT_EQ(summary->totalDailySales, 250.0);
  EXPECT_EQ(summary->periodicSales->dailySales, (DailySales{{"1", 0.0}, {"2", 250.0}}));
}

TEST_F(DashboardServiceTest, AFailedFetchBecomesTheErrorValue) {
  struct Case {
    const char* what;
    std::function<void(platform::FakeHttpTransport&)> answer;
  };
  // The last three arrive with status 200 and still count as failures: the body is a list, lacks
  // daily_sales, or gives an amount as text.
  const Case cases[] = {
      {"socket", [](auto& h) { h.failSocket(int(h.requests().size()) - 1); }},
      {"status", [](auto& h) { h.respondLast(500, R"({"message":"down"})"); }},
      {"not an object", [](auto& h) { h.respondLast(200, R"([1, 2])"); }},
      {"no daily sales", [](auto& h) { h.respondLast(200, R"({"periodic_sales": {}})"); }},
      {"daily amount as text", [](auto& h) { h.respondLast(200, R"({"periodic_sales": {"daily_sales": {"1": "5"}}})"); }},
  };
  signIn();
  bool first = true;
  for (const Case& c : cases) {
    // The first case answers the fetch that sign-in started; each later one needs a fresh service,
    // since the previous request is already answered.
    if (!first) container().invalidate(dashboardServiceProvider);
    first = false;
    ASSERT_TRUE(http->isPending(lastIndex())) << c.what;
    ASSERT_TRUE(analytics().isLoading()) << c.what;
    c.answer(*http);
    EXPECT_TRUE(analytics().hasError()) << c.what;
  }
}

TEST_F(DashboardServiceTest, RefreshAndBranchSwitchFetchAgainWithANewService) {
  signIn();
  http->respondLast(200, kSummary);
  // Holding the old notifier keeps its address from being reused, so the inequality below really
  // shows a new object.
  auto shown = dashboard();

  // The refresh control discards the service; the new one starts loading and fetches again.
  container().invalidate(dashboardServiceProvider);
  auto refreshed = dashboard();
  EXPECT_NE(refreshed, shown);
  EXPECT_TRUE(refreshed->state().analytics.isLoading());
  // Remembered by index, since after the branch switch the latest request is a different one.
  const int refreshRequest = lastIndex();
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/orders/analytics"));

  // A branch switch before that answer: the discarded service's answer must touch nothing.
  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  westlands.name = "Westlands";
  auth()->changeBranch(westlands);
  auto switched = dashboard();
  EXPECT_NE(switched, refreshed);
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "12");
  // The test's own references must go first, or they would keep the discarded services alive when
  // the late answer arrives.
  refreshed.reset();
  shown.reset();
  platform::testing::drainEvents();
  http->respond(refreshRequest, 200, kSummary);
  EXPECT_TRUE(switched->state().analytics.isLoading());

  http->respondLast(200, R"({"total_products": 4, "periodic_sales": {"daily_sales": {}}})");
  ASSERT_TRUE(switched->state().analytics.hasData());
  // Four products, not the 12 of kSummary, shows which answer was taken.
  EXPECT_EQ(switched->state().analytics.dataOrNull()->totalProducts, 4);
}

}  // namespace
