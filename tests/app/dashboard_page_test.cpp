/*
 * Checks what the dashboard shows for a given session, stored branch and summary, first through
 * the mapping function alone and then through a whole page. The mapping tests call
 * dashboardInputsFrom with hand-made values, so they need no server answer. The page test signs in
 * through the session fixture, answers the analytics requests itself and reads the resulting text
 * from the screen. Each answer must follow the request it belongs to, because respondLast
 * addresses the latest one.
 */
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/dashboard/service/dashboard_service_notifier.h"
#include "app/modules/dashboard/view/dashboard_page.h"
#include "app_ui/src/sreens/dashboard_ui/figures_carousel.h"
#include "app_ui/src/sreens/dashboard_ui/summary_cards.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "session_fixture.h"

#include <QTest>
#include <QToolButton>

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

// Parses one sign-in answer into all four parts of a session and replaces the roles afterwards, so
// the cases differ in nothing else.
AuthData sessionWith(const QStringList& roles) {
  const Json answer = signInAnswer();
  AuthData session{SelvarinexUser::fromMap(answer, kPassword), UserSettings::fromJson(answer), Branch::fromApiJson(answer),
                   AuthToken::fromJson(answer)};
  session.userSettings.roles = roles;
  return session;
}

const auto kArrived = AsyncValue<OrdersAnalytics>::data(OrdersAnalytics::fromJson(Json::parse(R"({"total_products": 2})")));

TEST(DashboardInputs, QuickActionsFollowTheRoles) {
  struct Case {
    QStringList roles;
    bool pos, stock;
  };
  // ALL, ADMIN and MANAGE open both actions; POS and SALES open only selling, STOCK only stock.
  // Roles outside these, such as PROCUREMENT with BIDDING, give neither, like an empty list.
  const Case cases[] = {
      {{"ALL"}, true, true},          {{"ADMIN"}, true, true},  {{"MANAGE"}, true, true},
      {{"POS"}, true, false},         {{"SALES"}, true, false}, {{"STOCK"}, false, true},
      {{"PROCUREMENT", "BIDDING"}, false, false}, {{}, false, false},
  };
  for (const Case& c : cases) {
    const AuthData session = sessionWith(c.roles);
    const DashboardInputs inputs = dashboardInputsFrom(&session, std::nullopt, kArrived, {});
    EXPECT_EQ(inputs.showPos, c.pos) << c.roles.join(',').toStdString();
    EXPECT_EQ(inputs.showManageStock, c.stock) << c.roles.join(',').toStdString();
  }
  // Without a session there are no roles at all.
  const DashboardInputs none = dashboardInputsFrom(nullptr, std::nullopt, kArrived, {});
  EXPECT_FALSE(none.showPos || none.showManageStock);
}

TEST(DashboardInputs, NamesComeFromTheSessionElseTheStoredBranch) {
  const AuthData session = sessionWith({"ALL"});
  Branch stored = session.branch;
  stored.name = "Westlands";
  stored.business->name = "Stored Pharmacy";

  EXPECT_EQ(dashboardInputsFrom(&session, stored, kArrived, {}).businessInfo,
            (DashboardBusinessInfo{"Main", "Uzima Pharmacy", "PHARMACY"}));
  EXPECT_EQ(dashboardInputsFrom(nullptr, stored, kArrived, {}).businessInfo,
            (DashboardBusinessInfo{"Westlands", "Stored Pharmacy", "PHARMACY"}));
  EXPECT_EQ(dashboardInputsFrom(nullptr, std::nullopt, kArrived, {}).businessInfo, DashboardBusinessInfo{});
}

TEST(DashboardInputs, TheSwitcherAndTheSummaryOnlyOnceItArrived) {
  const AuthData session = sessionWith({"ALL"});
  // A switcher that returns null is enough, since the test checks only whether it was passed on
  // and does not call it.
  const auto switcher = [] { return static_cast<QWidget*>(nullptr); };
  const DashboardInputs loading = dashboardInputsFrom(&session, std::nullopt, AsyncValue<OrdersAnalytics>::loading(), switcher);
  EXPECT_TRUE(loading.isLoading);
  EXPECT_FALSE(loading.analytics || loading.switchBranch);
  const DashboardInputs failed = dashboardInputsFrom(
      &session, std::nullopt, AsyncValue<OrdersAnalytics>::error(std::make_exception_ptr(std::runtime_error("x"))), switcher);
  EXPECT_TRUE(failed.isError);
  EXPECT_FALSE(failed.analytics || failed.switchBranch);
  const DashboardInputs arrived = dashboardInputsFrom(&session, std::nullopt, kArrived, switcher);
  EXPECT_FALSE(arrived.isLoading || arrived.isError);
  EXPECT_TRUE(arrived.analytics && arrived.switchBranch);
}

using DashboardPageTest = SessionTest;

TEST_F(DashboardPageTest, ShowsTheSummaryAndTheRefreshFetchesAgain) {
  QStringList routes;
  DashboardPage page(container(), [&](const QString& route) { routes << route; });
  page.resize(1200, 760);
  page.show();
  UIMainDashboard* screen = page.screen();
  EXPECT_TRUE(screen->inputs().isLoading);

  signIn();
  // Signing in alone must start the fetch; stopping here otherwise keeps the next answer from
  // going to some other request.
  ASSERT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/orders/analytics"));
  http->respondLast(200, R"({"total_products": 12, "total_sales": 4500.5, "total_daily_sales": 250.0})");
  ASSERT_TRUE(screen->desktop()->refreshButton()->isVisible());
  // The first card shows the daily sales, 250.0 as Ksh 250.00, not the total of 4500.5.
  EXPECT_EQ(screen->desktop()->summary()->cards()[0]->value(), "Ksh 250.00");
  EXPECT_EQ(screen->inputs().businessInfo.businessName, "Uzima Pharmacy");

  const auto requestsBefore = http->requests().size();
  QTest::mouseClick(screen->desktop()->refreshButton(), Qt::LeftButton);
  ASSERT_EQ(http->requests().size(), requestsBefore + 1);
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/orders/analytics"));
  // The old summary gives way to the loading state until the new answer comes.
  EXPECT_TRUE(screen->inputs().isLoading);
  http->respondLast(200, R"({"total_products": 12, "total_sales": 4800.5, "total_daily_sales": 550.0})");
  EXPECT_EQ(screen->desktop()->summary()->cards()[0]->value(), "Ksh 550.00");
  // The mobile layout gets the same inputs although the desktop one is on screen at this width;
  // its third figure is total sales, 4800.5 with a thousands separator.
  EXPECT_EQ(screen->mobile()->figures()->figures()[2].value, "Ksh 4,800.50");
}

}  // namespace
