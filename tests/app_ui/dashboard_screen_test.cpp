/*
 * Drives the whole dashboard through the states of a fetch, loading, arrived and failed, by
 * handing each to setInputs and reading back what the widgets show. The mobile and desktop layouts
 * are fed by the same call, so the tests read either one whatever the window's width. Clicks
 * travel the other way: the fixture records the routes asked for and counts the refreshes. The
 * clock is fixed at 11 April 2024, which settles the month, the week and the last day drawn.
 */
#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/dashboard_ui/business_card.h"
#include "app_ui/src/sreens/dashboard_ui/figures_carousel.h"
#include "app_ui/src/sreens/dashboard_ui/mobile_graph_tile.h"
#include "app_ui/src/sreens/dashboard_ui/month_graph.h"
#include "app_ui/src/sreens/dashboard_ui/quick_actions.h"
#include "app_ui/src/sreens/dashboard_ui/summary_cards.h"
#include "app_ui/src/sreens/dashboard_ui/switch_graph.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "platform/clock.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The three figures all differ, so a card that shows the wrong one is noticed. Day 2 has a sale,
// which is what makes the graph draw a chart and not report an empty period.
OrdersAnalytics summary() {
  return OrdersAnalytics::fromJson(Json::parse(R"({"total_products": 12, "total_sales": 4500.5,
    "total_daily_sales": 1250.0, "periodic_sales": {"daily_sales": {"1": 0.0, "2": 30.0}}})"));
}

// The business details are present although the analytics are not, so the card has its names
// before the summary arrives. The branch comes first, then the business, then its type.
DashboardInputs loading() {
  DashboardInputs inputs;
  inputs.isLoading = true;
  inputs.businessInfo = {"Westlands", "Uzima Pharmacy", "PHARMACY"};
  return inputs;
}

// Starts from loading(), so the states differ only in their flags and analytics and share the same
// business details.
DashboardInputs arrived(OrdersAnalytics analytics = summary()) {
  DashboardInputs inputs = loading();
  inputs.isLoading = false;
  inputs.analytics = std::move(analytics);
  return inputs;
}

// Neither loading nor supplied with analytics: the error flag alone tells this state from an
// arrived one.
DashboardInputs failed() {
  DashboardInputs inputs = loading();
  inputs.isLoading = false;
  inputs.isError = true;
  return inputs;
}

// Gathers the three values in one vector, so a single comparison covers both the texts and their
// order.
std::vector<QString> values(const std::array<DashboardFigure, 3>& figures) {
  return {figures[0].value, figures[1].value, figures[2].value};
}

std::vector<QString> cardValues(SummaryCards* cards) {
  return {cards->cards()[0]->value(), cards->cards()[1]->value(), cards->cards()[2]->value()};
}

class DashboardScreenTest : public ::testing::Test {
 protected:
  DashboardScreenTest() {
    // The callbacks write into the fixture's members. The layout below gives the screen to the
    // window as its parent, so the window deletes it and the fixture must not.
    screen = new UIMainDashboard([this](const QString& route) { routes << route; }, [this] { ++refreshes; });
    window.setLayout(new QVBoxLayout);
    // Without margins the screen is exactly as wide as the window, which the width test needs to
    // hit the limit between 598 and 599.
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.layout()->addWidget(screen);
  }

  void showAt(int width) {
    window.resize(width, 760);
    window.show();
    // The new size reaches the screen through events, so they are handled before a test asks which
    // layout is in use.
    QCoreApplication::processEvents();
  }

  // Declared before the window, so the clock is in place before the screen is built and is
  // destroyed only after the window and the screen in it.
  platform::FixedClock clock{QDateTime(QDate(2024, 4, 11), QTime(10, 0))};
  QWidget window;
  UIMainDashboard* screen;
  QStringList routes;
  int refreshes = 0;
};

TEST_F(DashboardScreenTest, LayoutFollowsTheWindowWidth) {
  showAt(400);
  EXPECT_FALSE(screen->isDesktop());
  // 599 is the first desktop width. Going back to 598 shows that the change works in both
  // directions on the same screen.
  showAt(599);
  EXPECT_TRUE(screen->isDesktop());
  showAt(598);
  EXPECT_FALSE(screen->isDesktop());
}

TEST_F(DashboardScreenTest, FiguresFallBackUntilTheSummaryArrives) {
  showAt(400);
  screen->setInputs(loading());
  // These texts are compared exactly, and the fallback differs by layout: "ksh 0" on mobile and
  // "Ksh 0" on the desktop cards.
  EXPECT_EQ(values(screen->mobile()->figures()->figures()), (std::vector<QString>{"ksh 0", "0", "0"}));
  EXPECT_EQ(screen->mobile()->figures()->figures()[0].title, "Sales Today");
  EXPECT_EQ(cardValues(screen->desktop()->summary()), (std::vector<QString>{"Ksh 0", "Ksh 0", "0"}));
  EXPECT_EQ(screen->desktop()->summary()->cards()[0]->title(), "TODAY SALES");
  EXPECT_TRUE(screen->mobile()->businessCard()->showsSpinner());
  EXPECT_EQ(screen->mobile()->graph()->shows(), MonthGraph::Shows::loading);

  screen->setInputs(arrived());
  EXPECT_EQ(values(screen->mobile()->figures()->figures()),
            (std::vector<QString>{"Ksh 1,250.00", "12", "Ksh 4,500.50"}));
  // The order differs from the mobile one: the desktop puts total sales second and the product
  // count third.
  EXPECT_EQ(cardValues(screen->desktop()->summary()), (std::vector<QString>{"Ksh 1,250.00", "Ksh 4,500.50", "12"}));
  EXPECT_FALSE(screen->mobile()->businessCard()->showsSpinner());
  EXPECT_EQ(screen->mobile()->graph()->shows(), MonthGraph::Shows::chart);

  OrdersAnalytics nothingToday = summary();
  // A summary that arrived without an amount for today gives the same fallback as no summary at
  // all. The graph does tell them apart: a missing series shows as empty, not as loading.
  nothingToday.totalDailySales.reset();
  nothingToday.periodicSales.reset();
  screen->setInputs(arrived(nothingToday));
  EXPECT_EQ(screen->mobile()->figures()->figures()[0].value, "ksh 0");
  EXPECT_EQ(screen->desktop()->summary()->cards()[0]->value(), "Ksh 0");
  EXPECT_EQ(screen->mobile()->graph()->shows(), MonthGraph::Shows::empty);
}

TEST_F(DashboardScreenTest, DesktopRefreshIsHiddenWhileTheFirstFetchLoads) {
  // Wide enough for the desktop layout, since isVisible() is true only if the parents are visible
  // too.
  showAt(1200);
  auto* desktop = screen->desktop();
  screen->setInputs(loading());
  EXPECT_FALSE(desktop->refreshButton()->isVisible());
  EXPECT_TRUE(desktop->showsProgress());

  screen->setInputs(arrived());
  ASSERT_TRUE(desktop->refreshButton()->isVisible());
  EXPECT_FALSE(desktop->showsProgress());
  QTest::mouseClick(desktop->refreshButton(), Qt::LeftButton);
  EXPECT_EQ(refreshes, 1);

  // After a failure the button stays, so the user can try again, while the graph shows nothing in
  // place of an empty period.
  screen->setInputs(failed());
  EXPECT_TRUE(desktop->refreshButton()->isVisible());
  EXPECT_EQ(desktop->graph()->shows(), MonthGraph::Shows::nothing);
}

TEST_F(DashboardScreenTest, QuickActionsFollowTheRolesAndOpenTheirRoutes) {
  showAt(400);
  QuickActions* actions = screen->mobile()->quickActions();
  struct Case {
    bool pos, stock;
  };
  // All four combinations run on one screen, so the buttons have to come back as well as
  // disappear. The surrounding widget hides only when both are off; otherwise it would remain as
  // an empty block.
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    DashboardInputs inputs = arrived();
    inputs.showPos = c.pos;
    inputs.showManageStock = c.stock;
    screen->setInputs(inputs);
    EXPECT_EQ(actions->pos()->isVisible(), c.pos);
    EXPECT_EQ(actions->manageStock()->isVisible(), c.stock);
    EXPECT_EQ(actions->isVisible(), c.pos || c.stock);
  }
  DashboardInputs both = arrived();
  both.showPos = both.showManageStock = true;
  screen->setInputs(both);
  EXPECT_EQ(actions->manageStock()->text(), "MANAGE\nSTOCK");
  QTest::mouseClick(actions->pos(), Qt::LeftButton);
  QTest::mouseClick(actions->manageStock(), Qt::LeftButton);
  QTest::mouseClick(screen->mobile()->notifications(), Qt::LeftButton);
  // The list holds each route once and in the order of the clicks, so a click that navigates twice
  // would fail here too.
  EXPECT_EQ(routes, (QStringList{"/pos", "/stocks", "/notifications"}));
}

TEST_F(DashboardScreenTest, BusinessCardNamesIconAndSwitcher) {
  showAt(400);
  BusinessCard* card = screen->mobile()->businessCard();
  struct Case {
    QString type;
    char16_t glyph;
  };
  // A business without a type gets the same glyph as a wholesaler, 59395.
  for (const Case& c : {Case{"PHARMACY", 59393}, Case{"DISTRIBUTOR", 59394}, Case{"WHOLESALER", 59395}, Case{"", 59395}}) {
    DashboardInputs inputs = arrived();
    inputs.businessInfo.businessType = c.type;
    screen->setInputs(inputs);
    EXPECT_EQ(card->iconGlyph(), c.glyph) << c.type.toStdString();
  }
  EXPECT_EQ(card->businessName(), "Uzima Pharmacy");
  EXPECT_EQ(card->branchName(), "Westlands");

  // No switcher before the summary: tapping does nothing. With one, it opens in a dialog.
  int opened = 0;
  screen->setInputs(loading());
  QTest::mouseClick(card->namesButton(), Qt::LeftButton);
  DashboardInputs withSwitcher = arrived();
  // The switcher is made on demand: the card calls this function when it is tapped, and the
  // counter shows that one tap calls it once.
  withSwitcher.switchBranch = [&] {
    ++opened;
    return new QLabel("switcher");
  };
  screen->setInputs(withSwitcher);
  QTest::mouseClick(card->namesButton(), Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  // Closes the switcher's dialog, so that the rest of the test meets the screen with nothing open
  // above it.
  dismissAllDialogs(&window);

  // A failed fetch shows the red mark, which fetches again.
  screen->setInputs(failed());
  ASSERT_TRUE(card->errorMark()->isVisible());
  QTest::mouseClick(card->errorMark(), Qt::LeftButton);
  // The fixture is new for each test, so this one refresh can only come from the red mark.
  EXPECT_EQ(refreshes, 1);
}

TEST_F(DashboardScreenTest, ChoosingTheWeekRedrawsAndANewScreenStartsAtTheMonth) {
  showAt(400);
  // The days run from Monday the 8th to Friday the 12th, one day past today. The week keeps that
  // last day although it is zero, which gives the five points expected below.
  DashboardInputs inputs = arrived(OrdersAnalytics::fromJson(Json::parse(
      R"({"periodic_sales": {"daily_sales": {"8": 1.0, "9": 2.0, "10": 3.0, "11": 4.0, "12": 0.0}}})")));
  screen->setInputs(loading());
  QTest::mouseClick(screen->mobile()->graphTile(), Qt::LeftButton);
  EXPECT_EQ(window.findChild<SwitchGraph*>(), nullptr);  // no chooser while loading

  screen->setInputs(inputs);
  EXPECT_EQ(screen->mobile()->graphTile()->heading(), "April");
  QTest::mouseClick(screen->mobile()->graphTile(), Qt::LeftButton);
  auto* chooser = window.findChild<SwitchGraph*>();
  ASSERT_NE(chooser, nullptr);
  QTest::mouseClick(chooser->options()[0], Qt::LeftButton);
  EXPECT_EQ(screen->graphType(), GraphType::week);
  // 1 January 2024 was a Monday and began week 1. Monday 8 April comes 98 days later, or 14 weeks,
  // so this is week 15.
  EXPECT_EQ(screen->mobile()->graphTile()->heading(), "Week 15");
  EXPECT_EQ(screen->mobile()->graph()->spots().size(), 5u);
  // The choice was made on the mobile layout, yet the hidden desktop cards follow it, because the
  // type belongs to the screen and not to either layout.
  EXPECT_TRUE(screen->desktop()->graphTypeCards()[0]->isCurrent());

  // The desktop cards choose too.
  QTest::mouseClick(screen->desktop()->graphTypeCards()[1], Qt::LeftButton);
  EXPECT_EQ(screen->graphType(), GraphType::month);

  screen->setGraphType(GraphType::week);
  // The type is kept per screen: a second one starts at the month even while the first is set to
  // the week.
  UIMainDashboard again([](const QString&) {}, [] {});
  EXPECT_EQ(again.graphType(), GraphType::month);
}

}  // namespace
