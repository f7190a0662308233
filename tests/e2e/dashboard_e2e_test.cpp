// The dashboard against the real backend: after a counter sale, its refresh shows the new totals.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/dashboard/service/dashboard_service_notifier.h"
#include "app/modules/dashboard/view/dashboard_page.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app_ui/src/sreens/dashboard_ui/summary_cards.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "configuration/src/environment.h"
#include "configuration/src/utils.h"
#include "e2e_fixture.h"
#include "platform/testing/await_task.h"

#include <QTest>
#include <QToolButton>

using platform::testing::awaitTask;

namespace {

class DashboardEndToEnd : public e2e::EndToEndTest {
 protected:
  // Null as long as there are no figures to show, which the test uses to wait for them. The
  // pointer is fetched anew at each use, because a refresh replaces the state.
  const OrdersAnalytics* summary() { return container().read(dashboardServiceProvider)->state().analytics.dataOrNull(); }
};

TEST_F(DashboardEndToEnd, AfterASaleTheRefreshShowsTheNewTotals) {
  awaitTask(container().read(authenticationServiceProvider)->newLogin("owner@uzima.example", e2e::server().demoPassword()));
  // A copy, so the branch and token used for the sale don't depend on the notifier's later state.
  const AuthData session = *container().read(authenticationServiceProvider)->state().dataOrNull();

  DashboardPage page(container(), [](const QString&) {});
  page.resize(1200, 760);
  page.show();
  ASSERT_TRUE(e2e::waitUntil([&] { return summary() != nullptr; }));
  // A missing figure counts as 0, so the sums below also hold for a shop without sales.
  const double todayBefore = summary()->totalDailySales.value_or(0);
  const double allTimeBefore = summary()->totalSales.value_or(0);
  const qint64 ordersBefore = summary()->totalOrders.value_or(0);

  // One unit of a line with a price, units on the shelf and no promotion (the counter charges the
  // selling price), sold through the API.
  const ApiProvider api(AppConfig::instance().baseUrl, container().read(httpTransportProvider), session.branch.id);
  const QString token = session.tokenData.accessToken;
  const Json stock = awaitTask(api.get(QStringLiteral("/stock"), token));
  const Json* line = nullptr;
  // Takes the first line that fits. A null price is passed over by the float test, and a promotion
  // that is null or false is accepted, since only true is refused. `line` points into `stock`,
  // which must outlive it.
  for (const Json& candidate : stock)
    if (candidate["selling_price"].is_number_float() && candidate["quantity"].get<qint64>() > 0 &&
        candidate["promotion"] != true) {
      line = &candidate;
      break;
    }
  ASSERT_NE(line, nullptr);
  const double price = (*line)["selling_price"].get<double>();
  Json item = Json::object();
  item["product_id"] = (*line)["product"]["id"];
  item["quantity"] = 1;
  item["item_price"] = price;
  // Equal to the unit price because one unit is sold; the payment amount below is the same figure.
  item["total_price"] = price;
  item["stock_id"] = (*line)["id"];
  Json sale = Json::object();
  sale["order_type"] = "POS";
  sale["payment_ref"] = "dashboard-e2e";
  sale["payment_status"] = "PAID";
  sale["placed_by"] = "Owner";
  sale["discount"] = 0.0;
  sale["payment_method"] = "CASH";
  sale["payment_amount"] = price;
  sale["order_details"] = Json::array({item});
  // Posted straight to the API, past the app's own sale code, so the dashboard has no part in the
  // sale and must ask for the new figures.
  awaitTask(api.post(QStringLiteral("/pos/place"), sale, token));

  // The figures stay as they were until the refresh asks again.
  EXPECT_EQ(summary()->totalDailySales.value_or(0), todayBefore);
  UIMainDashboard* screen = page.screen();
  ASSERT_TRUE(screen->desktop()->refreshButton()->isVisible());
  QTest::mouseClick(screen->desktop()->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(e2e::waitUntil([&] { return summary() != nullptr; }));

  // The differences matter, not the totals, so earlier sales do no harm: with 1000 today and a
  // price of 250, it expects 1250 and one order more.
  EXPECT_DOUBLE_EQ(summary()->totalDailySales.value_or(0), todayBefore + price);
  EXPECT_DOUBLE_EQ(summary()->totalSales.value_or(0), allTimeBefore + price);
  EXPECT_EQ(summary()->totalOrders.value_or(0), ordersBefore + 1);
  // The cards hold formatted text, so the expected sums go through money() as well. This shows
  // that the new figures reached the screen and not only the state.
  EXPECT_EQ(screen->desktop()->summary()->cards()[0]->value(), money(todayBefore + price));
  EXPECT_EQ(screen->desktop()->summary()->cards()[1]->value(), money(allTimeBefore + price));
}

}  // namespace
