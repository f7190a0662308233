/*
 * Checks the path from a month's daily sales to what the dashboard graph shows: first the
 * functions that turn day and amount pairs into points and axis labels, then the widgets that draw
 * them, name the period and let the user change it. The point functions take today's date as an
 * argument. The tests of the graph and its tile set up a fixed clock before they build the widget,
 * so expected days, month names and week numbers do not depend on the day of the run.
 */
#include "app_ui/src/sreens/dashboard_ui/graph_points.h"
#include "app_ui/src/sreens/dashboard_ui/mobile_graph_tile.h"
#include "app_ui/src/sreens/dashboard_ui/month_graph.h"
#include "app_ui/src/sreens/dashboard_ui/sales_chart.h"
#include "app_ui/src/sreens/dashboard_ui/switch_graph.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "platform/clock.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Days "1" to `last`, day d selling d * 10.
DailySales daysUpTo(int last) {
  DailySales sales;
  // The amount names its day: in the expected points below, a y of 80 can only have come from day
  // 8.
  for (int day = 1; day <= last; ++day) sales.emplace_back(QString::number(day), day * 10.0);
  return sales;
}

// In the week of the 11th, Monday is the 8th. In the week of Wednesday 1 May, Monday is 29 April,
// so that week starts in another month.
const QDate kThursday11th(2024, 4, 11);
const QDate kWednesday1st(2024, 5, 1);

TEST(GraphSpots, WeekRunsFromThisMondayToTheLastDayReceived) {
  EXPECT_EQ(firstDayOfWeek(kThursday11th), 8);
  const std::vector<GraphSpot> expected{{0, 80}, {1, 90}, {2, 100}, {3, 110}, {4, 120}, {5, 130}, {6, 140}};
  // A week's x is the day minus Monday's day, so the 8th lands on 0 and the 14th on 6. The days
  // after today, 12 to 14, stay in the week's points, unlike in the month's.
  EXPECT_EQ(graphSpots(GraphType::week, daysUpTo(14), kThursday11th), expected);
  // The series stops at the last day received; a day missing in between counts 0.
  DailySales gap = daysUpTo(10);
  // Index 8 is day 9 because the list starts at day 1. Day 10 is still the last one received, so
  // the points run to x 2 and the missing day is filled with 0 at x 1.
  gap.erase(gap.begin() + 8);  // no "9"
  EXPECT_EQ(graphSpots(GraphType::week, gap, kThursday11th), (std::vector<GraphSpot>{{0, 80}, {1, 0}, {2, 100}}));
}

TEST(GraphSpots, AWeekThatBeganLastMonthShowsItsDaysOfThisMonth) {
  struct Case {
    const char* what;
    QDate today;
    DailySales sales;
    std::vector<GraphSpot> spots;
  };
  // The x still counts from Monday when Monday lies in the previous month. For Wednesday the 1st,
  // Monday counts as 1 - 2 = -1, so day 1 gets x 1 - (-1) = 2 and the 5th gets 6. For Sunday the
  // 1st, Monday counts as -5 and day 1 gets 6. The days of the old month get no point, not even a
  // zero.
  const Case cases[] = {
      {"Wednesday the 1st, sold today", kWednesday1st, {{"1", 25.0}}, {{2, 25}}},
      {"Wednesday the 1st, the whole month received", kWednesday1st, daysUpTo(31),
       {{2, 10}, {3, 20}, {4, 30}, {5, 40}, {6, 50}}},
      {"Sunday the 1st", QDate(2023, 10, 1), daysUpTo(31), {{6, 10}}},
  };
  for (const Case& c : cases) {
    // A result below 1 means that the week began in the previous month; it is an offset to count
    // from and not a date.
    EXPECT_LT(firstDayOfWeek(c.today), 1) << c.what;
    EXPECT_EQ(graphSpots(GraphType::week, c.sales, c.today), c.spots) << c.what;
  }
  EXPECT_FALSE(hasNoSales(graphSpots(GraphType::week, {{"1", 25.0}}, kWednesday1st)));
}

TEST(GraphSpots, MonthEndsAtTodayAlthoughTheSeriesHoldsTheWholeMonth) {
  // An empty list gives 0 here, so the comparison with 11 fails with a message instead of calling
  // back() on an empty vector.
  const auto lastX = [](const std::vector<GraphSpot>& spots) { return spots.empty() ? 0.0 : spots.back().x; };
  const std::vector<GraphSpot> upToToday = graphSpots(GraphType::month, daysUpTo(30), kThursday11th);
  // A month's x is the day number itself, so cutting thirty days at the 11th leaves eleven points,
  // the last at x 11 and y 110.
  EXPECT_EQ(upToToday.size(), 11u);
  EXPECT_EQ(lastX(upToToday), 11);
  EXPECT_EQ(upToToday.back().y, 110);
  EXPECT_EQ(graphSpots(GraphType::month, daysUpTo(30), QDate(2024, 4, 30)).size(), 30u);  // the last day
  EXPECT_EQ(graphSpots(GraphType::month, daysUpTo(30), QDate(2024, 4, 1)), (std::vector<GraphSpot>{{1, 10}}));
}

TEST(GraphSpots, MonthFollowsTheOrderReceived) {
  const DailySales sales{{"3", 5.0}, {"1", 0.0}, {"2", 7.5}};
  // The x comes from the day's label and not from its place in the list, and the points are not
  // sorted.
  EXPECT_EQ(graphSpots(GraphType::month, sales, kThursday11th), (std::vector<GraphSpot>{{3, 5}, {1, 0}, {2, 7.5}}));
  // A series of zeros counts as no sales, just like an empty one, while a single 0.01 is enough to
  // count as sales.
  EXPECT_TRUE(hasNoSales(graphSpots(GraphType::month, {{"1", 0.0}, {"2", 0.0}}, kThursday11th)));
  EXPECT_TRUE(hasNoSales({}));
  EXPECT_FALSE(hasNoSales(graphSpots(GraphType::month, {{"1", 0.0}, {"2", 0.01}}, kThursday11th)));
}

TEST(GraphSpots, BottomLabels) {
  EXPECT_EQ(bottomAxisLabel(GraphType::month, 12), "12");
  EXPECT_EQ(bottomAxisLabel(GraphType::week, 2), "Wen");
  // Month labels sit on the multiples of 4 inside the range: 28 is the last one because 32 is past
  // 30. A week labels each position, counted from Monday as 0.
  EXPECT_EQ(bottomAxisLabelPositions(GraphType::month, 1, 30), (std::vector<double>{4, 8, 12, 16, 20, 24, 28}));
  EXPECT_EQ(bottomAxisLabelPositions(GraphType::week, 0, 3), (std::vector<double>{0, 1, 2, 3}));
}

TEST(MonthGraph, ShowsWhatTheSummaryAllows) {
  platform::FixedClock clock(QDateTime(kThursday11th, QTime(10, 0)));
  MonthGraph graph;
  graph.resize(340, 200);
  struct Case {
    const char* what;
    bool loading, error;
    DailySales sales;
    GraphType type;
    MonthGraph::Shows shows;
  };
  // Loading and error take precedence over a series that could be drawn. Otherwise the graph
  // judges the points left after the cut to the period: day 1's 9.0 is before Monday the 8th and
  // day 12's 40.0 is after the 11th, so both of those cases end up empty.
  const Case cases[] = {
      {"loading", true, false, daysUpTo(3), GraphType::month, MonthGraph::Shows::loading},
      {"error", false, true, daysUpTo(3), GraphType::month, MonthGraph::Shows::nothing},
      {"no series", false, false, {}, GraphType::month, MonthGraph::Shows::empty},
      {"all zero", false, false, {{"1", 0.0}, {"2", 0.0}}, GraphType::month, MonthGraph::Shows::empty},
      {"one day sold", false, false, {{"1", 0.0}, {"2", 12.5}}, GraphType::month, MonthGraph::Shows::chart},
      {"sales only before this week", false, false, {{"1", 9.0}, {"8", 0.0}}, GraphType::week, MonthGraph::Shows::empty},
      {"this week", false, false, daysUpTo(14), GraphType::week, MonthGraph::Shows::chart},
      {"sold only on days still to come", false, false, {{"11", 0.0}, {"12", 40.0}}, GraphType::month,
       MonthGraph::Shows::empty},
  };
  // One graph takes all the cases in turn, so each also checks that the state of the case before
  // it is replaced.
  for (const Case& c : cases) {
    graph.setInputs(c.loading, c.error, c.sales, c.type);
    EXPECT_EQ(graph.shows(), c.shows) << c.what;
  }
  // The last case was empty and drew nothing, so the chart still holds the labels of the "this
  // week" case before it. Reordering the cases changes what has to be expected here.
  EXPECT_EQ(graph.chart()->bottomLabels(), (QStringList{"Mon", "Tue", "Wen", "Thu", "Fri", "Sat", "Sun"}));
  graph.setInputs(false, false, daysUpTo(30), GraphType::month);
  EXPECT_EQ(graph.chart()->bottomLabels(), (QStringList{"4", "8"}));  // the line ends on the 11th
}

TEST(MonthGraph, TouchingShowsTheDaysSalesAsMoney) {
  platform::FixedClock clock(QDateTime(kThursday11th, QTime(10, 0)));
  MonthGraph graph;
  graph.resize(510, 300);
  graph.setInputs(false, false, {{"1", 1500.0}, {"2", 0.0}, {"3", 250.5}}, GraphType::month);
  graph.show();
  // The plot area is read next, so the pending show and layout events have to be handled first.
  QCoreApplication::processEvents();
  SalesChart* chart = graph.chart();
  const QRectF plot = chart->chart()->plotArea();
  // The plot area is in the chart's coordinates, while spotAt and the mouse use the view's, hence
  // the way through the scene. Two pixels inside the right edge is nearest to day 3, and inside
  // the left edge to day 1.
  const QPoint right = chart->mapFromScene(chart->chart()->mapToScene(QPointF(plot.right() - 2, plot.center().y())));
  const QPoint left = chart->mapFromScene(chart->chart()->mapToScene(QPointF(plot.left() + 2, plot.center().y())));
  ASSERT_TRUE(chart->spotAt(right));
  EXPECT_EQ(chart->tooltipText(*chart->spotAt(right)), "Ksh 250.50");
  EXPECT_EQ(chart->tooltipText(*chart->spotAt(left)), "Ksh 1,500.00");
  EXPECT_FALSE(chart->spotAt(QPoint(-50, -50)));
  // A graphics view receives its mouse events through its viewport, so the move is sent there.
  QTest::mouseMove(chart->viewport(), right);
  // The touched spot is an index into the points: 2 is the third one, day 3.
  EXPECT_EQ(chart->touchedSpot(), std::optional<std::size_t>(2));
}

TEST(MonthGraph, NewFiguresWhileTheLineIsStillAnimatingAreSafe) {
  platform::FixedClock clock(QDateTime(kThursday11th, QTime(10, 0)));
  MonthGraph graph;
  graph.resize(510, 300);
  graph.show();
  graph.setInputs(false, false, daysUpTo(20), GraphType::month);
  // The wait runs the event loop for 50 ms, so the animation can get under way before the next
  // figures replace its points.
  QTest::qWait(50);
  // No events are handled between the refresh and the figures that follow it, so the switch to
  // loading and back happens in one go.
  graph.setInputs(true, false, {}, GraphType::month);  // a refresh
  graph.setInputs(false, false, daysUpTo(21), GraphType::month);
  QTest::qWait(50);
  graph.setInputs(false, false, daysUpTo(14), GraphType::week);
  QTest::qWait(50);
  EXPECT_EQ(graph.shows(), MonthGraph::Shows::chart);
  // The last inputs decide: the week from the 8th to the 14th has seven points.
  EXPECT_EQ(graph.chart()->spots().size(), 7u);
}

TEST(MobileGraphTile, NamesThePeriod) {
  platform::FixedClock clock(QDateTime(QDate(2023, 3, 15), QTime(9, 0)));
  MobileGraphTile tile;
  tile.setInputs(GraphType::month, false);
  EXPECT_EQ(tile.title(), "Sales report of current month");
  EXPECT_EQ(tile.heading(), "March");
  EXPECT_TRUE(tile.showsArrow());
  tile.setInputs(GraphType::week, true);
  EXPECT_EQ(tile.title(), "Sales report of current week");
  // 13 March 2023 is the Monday ten weeks after 2 January, when week 1 began, so the 15th falls in
  // week 11.
  EXPECT_EQ(tile.heading(), "Week 11");
  EXPECT_FALSE(tile.showsArrow());
}

TEST(SwitchGraph, ChoosingClosesWithTheTypeAndDismissingChoosesNothing) {
  QWidget window;
  window.resize(400, 700);
  window.show();
  std::vector<GraphType> chosen;
  // This call returns while the dialog is still open, so the test can click in it. The choice
  // arrives through the callback, not through the return value.
  ADialog* dialog = SwitchGraph::show(&window, window.size(), GraphType::month, [&](GraphType t) { chosen.push_back(t); });
  ASSERT_NE(dialog, nullptr);
  auto* panel = dialog->findChild<SwitchGraph*>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->options().size(), 2u);
  EXPECT_EQ(panel->options()[0]->text(), "week");
  EXPECT_FALSE(panel->options()[0]->isCurrent());
  EXPECT_TRUE(panel->options()[1]->isCurrent());
  // A single click has to do both: report the type and close the dialog.
  QTest::mouseClick(panel->options()[0], Qt::LeftButton);
  EXPECT_EQ(chosen, std::vector<GraphType>{GraphType::week});
  EXPECT_FALSE(dialog->isVisible());

  ADialog* again = SwitchGraph::show(&window, window.size(), GraphType::week, [&](GraphType t) { chosen.push_back(t); });
  QWidget* sheet = again->findChild<QWidget*>("GraphTypeSheet");
  ASSERT_NE(sheet, nullptr);
  QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));  // the dimmed area above the sheet
  EXPECT_FALSE(again->isVisible());
  // The one entry is the week chosen in the first dialog; dismissing the second one added nothing.
  EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
