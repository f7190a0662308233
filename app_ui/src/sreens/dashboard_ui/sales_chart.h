#pragma once
// The line chart of the sales graph: one gradient line over a fading area, the default grid, labels
// on the bottom axis only, and under the pointer the nearest day's sales as money.
#include "app_ui/src/sreens/dashboard_ui/graph_points.h"

#include <QChartView>

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;

#include <optional>

class SalesChart : public QChartView {
  Q_OBJECT
 public:
  static constexpr int animationMs = 600;

  explicit SalesChart(QWidget* parent = nullptr);

  void setSpots(GraphType type, std::vector<GraphSpot> spots);
  const std::vector<GraphSpot>& spots() const { return spots_; }
  QStringList bottomLabels() const;

  // The point under a position of the view (the nearest along x inside the plot), and its tooltip.
  std::optional<std::size_t> spotAt(const QPoint& viewPosition) const;
  std::optional<std::size_t> touchedSpot() const { return touched_; }
  QString tooltipText(std::size_t index) const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  void touch(std::optional<std::size_t> index);
  void followTheme();  // grid and label colours of the current theme

  QLineSeries* line_;
  QAreaSeries* area_;
  QCategoryAxis* bottom_;
  QValueAxis* left_;
  GraphType type_ = GraphType::month;
  std::vector<GraphSpot> spots_;
  std::optional<std::size_t> touched_;
};
