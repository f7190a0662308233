#pragma once
// The points of the sales graph, drawn from the per-day sales of the current month.
#include "app_ui/src/sreens/dashboard_ui/graph_type.h"
#include "configuration/src/data_models/order_analytics_model.h"

#include <QDate>
#include <QString>

#include <vector>

struct GraphSpot {
  double x = 0;
  double y = 0;
  bool operator==(const GraphSpot&) const = default;
};

// The day of the month of this week's Monday; zero or negative when that Monday is in the previous month.
int firstDayOfWeek(const QDate& today);

// Month: one point per day received up to today, in the order received (x = the day, y = its sales).
// Week: x = 0 for Monday up to 6 for Sunday, from this week's Monday to the last day received (or the
// 30th when none can be read); a day missing from the series counts 0. The series holds this month
// only, so a week that began in the previous month starts at the 1st (x = its weekday).
std::vector<GraphSpot> graphSpots(GraphType type, const DailySales& dailySales, const QDate& today);

// True when no point has sales, and for no points at all: the graph then shows its empty picture.
bool hasNoSales(const std::vector<GraphSpot>& spots);

// The bottom axis label under x: the day for the month, the weekday's short name for the week.
QString bottomAxisLabel(GraphType type, double x);
// The x values that carry a label between the smallest and the largest x: every 4th day for the month,
// every day for the week.
std::vector<double> bottomAxisLabelPositions(GraphType type, double minX, double maxX);
