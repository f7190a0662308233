/*
 * Switches between four stacked pages according to the state it is given. For the chart it first
 * turns the daily series into points, and those points decide between the empty picture and the
 * chart. It remembers the period and series last handed to the chart, so that repeated calls with
 * equal input do not restart the animation.
 */
#include "app_ui/src/sreens/dashboard_ui/month_graph.h"

#include "app_ui/src/sreens/dashboard_ui/activity_indicator.h"
#include "app_ui/src/sreens/dashboard_ui/empty_graph.h"
#include "app_ui/src/sreens/dashboard_ui/sales_chart.h"
#include "platform/clock.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace {

// Keeps its one child at the largest size of the given aspect ratio, centred.
class AspectBox : public QWidget {
 public:
  AspectBox(QWidget* child, double ratio, QWidget* parent) : QWidget(parent), child_(child), ratio_(ratio) {
    child_->setParent(this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Tries the full width first and falls back to the full height. With ratio 1.7, a box of 340
    // by 300 gives a child of 340 by 200, placed 50 down; a box of 340 by 100 gives 170 by 100,
    // placed 85 in.
    QSizeF size(width(), width() / ratio_);
    if (size.height() > height()) size = QSizeF(height() * ratio_, height());
    const QSize whole = size.toSize();
    child_->setGeometry(QRect(QPoint((width() - whole.width()) / 2, (height() - whole.height()) / 2), whole));
  }

 private:
  QWidget* child_;
  double ratio_;
};

}  // namespace

MonthGraph::MonthGraph(QWidget* parent) : QStackedWidget(parent) {
  setObjectName(QStringLiteral("MonthGraph"));
  loading_ = new QWidget(this);
  auto* centre = new QGridLayout(loading_);
  centre->addWidget(new ActivityIndicator(24, loading_), 0, 0, Qt::AlignCenter);
  nothing_ = new QWidget(this);
  empty_ = new EmptyGraph(this);
  // Made without a parent because the AspectBox adopts it.
  chart_ = new SalesChart;
  chartBox_ = new AspectBox(chart_, aspectRatio, this);
  addWidget(loading_);
  addWidget(nothing_);
  addWidget(empty_);
  addWidget(chartBox_);
  setMinimumHeight(120);
}

void MonthGraph::setInputs(bool isLoading, bool isError, const DailySales& dailySales, GraphType graphType) {
  if (isLoading) {
    spots_.clear();
    // Forgetting what was drawn makes the chart draw again after loading, even when the same
    // series comes back.
    drawn_.reset();
    setCurrentWidget(loading_);
    return;
  }
  if (isError) {
    spots_.clear();
    drawn_.reset();
    setCurrentWidget(nothing_);
    return;
  }
  spots_ = graphSpots(graphType, dailySales, platform::Clock::today());
  if (hasNoSales(spots_)) {
    drawn_.reset();
    setCurrentWidget(empty_);
    return;
  }
  // Redraw (and animate) only when what is drawn changes, not on every rebuild of the page.
  auto wanted = std::make_pair(graphType, dailySales);
  // An empty drawn_ differs from any value, so the first series is always drawn.
  if (drawn_ != wanted) {
    chart_->setSpots(graphType, spots_);
    drawn_ = std::move(wanted);
  }
  setCurrentWidget(chartBox_);
}

MonthGraph::Shows MonthGraph::shows() const {
  if (currentWidget() == loading_) return Shows::loading;
  if (currentWidget() == empty_) return Shows::empty;
  if (currentWidget() == chartBox_) return Shows::chart;
  return Shows::nothing;
}
