#pragma once
// The sales graph of the dashboard: a spinner while loading, nothing on error, the empty picture when
// no day has sales, otherwise the line chart of this week's or this month's days.
#include "app_ui/src/sreens/dashboard_ui/graph_points.h"

#include <QStackedWidget>

class ActivityIndicator;
class EmptyGraph;
class SalesChart;

class MonthGraph : public QStackedWidget {
  Q_OBJECT
 public:
  enum class Shows { loading, nothing, empty, chart };
  static constexpr double aspectRatio = 1.7;  // width to height of the chart's box

  explicit MonthGraph(QWidget* parent = nullptr);

  // Today's date (for the week) is read from the application clock at every call.
  void setInputs(bool isLoading, bool isError, const DailySales& dailySales, GraphType graphType);

  Shows shows() const;
  const std::vector<GraphSpot>& spots() const { return spots_; }
  SalesChart* chart() const { return chart_; }

 private:
  QWidget* loading_;
  QWidget* nothing_;
  EmptyGraph* empty_;
  QWidget* chartBox_;
  SalesChart* chart_;
  std::vector<GraphSpot> spots_;
  std::optional<std::pair<GraphType, DailySales>> drawn_;
};
