/*
 * Draws the sales points as a gradient line over a faded area, with a marker and an amount at the
 * point nearest the mouse. setSpots replaces the points, the labels and both axis ranges on one
 * lasting series. Mouse events are turned into an index into those points, and touch stores it and
 * asks for a repaint. drawForeground then reads the index and paints the marker over the chart, so
 * hovering does not alter the series.
 */
#include "app_ui/src/sreens/dashboard_ui/sales_chart.h"

#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/utils.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QEasingCurve>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor kLineStart = QColor::fromRgb(0x21, 0x96, 0xF3);  // blue
const QColor kLineEnd = QColor::fromRgb(0x4C, 0xAF, 0x50);    // green
constexpr qreal kLineWidth = 3;
constexpr qreal kIndicatorWidth = 2;
// Also the margin by which spotAt extends the plot area.
constexpr qreal kDotRadius = 4;

QPen linePen() {
  QLinearGradient gradient(0, 0, 1, 0);
  // Coordinates from 0 to 1 refer to the bounds of the drawn shape, so the gradient spans the line
  // at any chart size.
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, kLineStart);
  gradient.setColorAt(1, kLineEnd);
  QPen pen(QBrush(gradient), kLineWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The area under the line fades from the line's colours to nothing at the bottom.
QBrush areaBrush() {
  QLinearGradient gradient(0, 0, 0, 1);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  QColor top = kLineStart;
  top.setAlphaF(0.35f);
  QColor bottom = kLineEnd;
  bottom.setAlphaF(0.0f);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return QBrush(gradient);
}

// Five pixels per device pixel reads well on dense screens; on an ordinary desktop screen that would be
// five pixels high, so the labels never go below a legible size.
QFont labelFont(qreal devicePixelRatio) {
  constexpr int kLegible = 10;
  QFont font;
  font.setBold(true);
  // A ratio of 1 gives 5, raised to 10; a ratio of 3 gives 15.
  font.setPixelSize(std::max(kLegible, int(std::lround(5 * devicePixelRatio))));
  return font;
}

}  // namespace

SalesChart::SalesChart(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("SalesChart"));
  setRenderHint(QPainter::Antialiasing);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("background: transparent"));
  // Without tracking, move events arrive only while a button is held, and hovering would show no
  // marker.
  viewport()->setMouseTracking(true);
  setMouseTracking(true);
  QChart* chart = this->chart();
  chart->setBackgroundVisible(false);
  chart->legend()->hide();
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setAnimationOptions(QChart::SeriesAnimations);
  chart->setAnimationDuration(animationMs);
  chart->setAnimationEasingCurve(QEasingCurve::Linear);

  // One series and one pair of axes for the chart's whole life: new points replace the old ones.
  // Removing a series while its animation runs would leave the animation on a deleted series.
  line_ = new QLineSeries(chart);
  // With no lower series, the area reaches down to the bottom of the plot.
  area_ = new QAreaSeries(line_);
  area_->setPen(linePen());
  area_->setBrush(areaBrush());
  chart->addSeries(area_);
  bottom_ = new QCategoryAxis(chart);
  // Puts a label at its category's end value, directly under the point, and not in the middle of
  // the category.
  bottom_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  bottom_->setLineVisible(false);
  chart->addAxis(bottom_, Qt::AlignBottom);
  // An axis can be attached only after both it and the series have been added to the chart.
  area_->attachAxis(bottom_);
  left_ = new QValueAxis(chart);
  left_->setLabelsVisible(false);
  left_->setLineVisible(false);
  chart->addAxis(left_, Qt::AlignLeft);
  area_->attachAxis(left_);
  // Colours both axes, so it has to run after they have been created.
  followTheme();
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, &SalesChart::followTheme);
}

void SalesChart::followTheme() {
  const bool dark = isDarkMode();
  const QColor grid = dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 25);
  bottom_->setLabelsColor(ThemeAppColors::greytext(dark));
  bottom_->setGridLineColor(grid);
  left_->setGridLineColor(grid);
}

void SalesChart::setSpots(GraphType type, std::vector<GraphSpot> spots) {
  type_ = type;
  spots_ = std::move(spots);
  // The stored index refers to the old points and could mark a wrong day among the new ones.
  touched_.reset();
  // The loop runs over a returned list of labels, so removing categories does not disturb it.
  for (const QString& label : bottom_->categoriesLabels()) bottom_->remove(label);
  if (spots_.empty()) {
    line_->clear();
    viewport()->update();
    return;
  }

  QList<QPointF> points;
  double minX = spots_.front().x, maxX = minX, maxY = 0;
  for (const GraphSpot& spot : spots_) {
    points.append(QPointF(spot.x, spot.y));
    minX = std::min(minX, spot.x);
    maxX = std::max(maxX, spot.x);
    maxY = std::max(maxY, spot.y);
  }

  bottom_->setStartValue(minX - 1);  // so a label on the smallest x has a category of its own
  // QCategoryAxis accepts a category only if its label is new and its value is above the previous
  // one. The positions rise, and the old labels are gone by now. For days 1 to 10 of the month the
  // labels are 4 and 8.
  for (double x : bottomAxisLabelPositions(type, minX, maxX)) bottom_->append(bottomAxisLabel(type, x), x);
  // A little room at both ends: the axis draws no label exactly on the edge of its range.
  const double padX = minX == maxX ? 0.5 : 0.2;
  // Days 1 to 10 give a range of 0.8 to 10.2. A single point on day 5 gives 4.5 to 5.5, where no
  // padding would leave a range of zero width.
  bottom_->setRange(minX - padX, maxX + padX);
  // Set again here because the pixel ratio changes when the window moves to another screen.
  bottom_->setLabelsFont(labelFont(devicePixelRatioF()));
  // Leaves a tenth of headroom, so a maximum of 200 gives a top of 220. Without a positive amount
  // the top is 1, which keeps the range from collapsing.
  left_->setRange(0, maxY > 0 ? maxY * 1.1 : 1);
  // Swaps all points in one step, so the chart is notified once and not for each point.
  line_->replace(points);
  viewport()->update();
}

QStringList SalesChart::bottomLabels() const { return bottom_->categoriesLabels(); }

// Finds the point for a position in viewport coordinates, which go through the scene into the
// chart's own coordinates before they are compared. Gives nothing when there are no points or the
// position is outside the plot.
std::optional<std::size_t> SalesChart::spotAt(const QPoint& viewPosition) const {
  if (spots_.empty()) return std::nullopt;
  const QPointF inChart = chart()->mapFromScene(mapToScene(viewPosition));
  // The margin lets a dot on the plot's edge be hit over its full radius.
  if (!chart()->plotArea().adjusted(-kDotRadius, -kDotRadius, kDotRadius, kDotRadius).contains(inChart))
    return std::nullopt;
  const double x = chart()->mapToValue(inChart).x();
  // Only the horizontal distance counts, so the mouse need not be near the line. On a tie the
  // earlier point wins: 3.5 between days 3 and 4, in that order, picks day 3.
  const auto nearest = std::min_element(spots_.begin(), spots_.end(), [x](const GraphSpot& a, const GraphSpot& b) {
    return std::abs(a.x - x) < std::abs(b.x - x);
  });
  return std::size_t(nearest - spots_.begin());
}

QString SalesChart::tooltipText(std::size_t index) const { return index < spots_.size() ? money(spots_[index].y) : QString(); }

void SalesChart::mouseMoveEvent(QMouseEvent* event) {
  touch(spotAt(event->position().toPoint()));
  QChartView::mouseMoveEvent(event);
}

void SalesChart::mousePressEvent(QMouseEvent* event) {
  touch(spotAt(event->position().toPoint()));
  QChartView::mousePressEvent(event);
}

void SalesChart::leaveEvent(QEvent* event) {
  touch(std::nullopt);
  QChartView::leaveEvent(event);
}

void SalesChart::touch(std::optional<std::size_t> index) {
  // Moving the mouse within reach of the same point causes no repaint.
  if (index == touched_) return;
  touched_ = index;
  viewport()->update();
}

// Runs after the chart's items are drawn and paints in scene coordinates, which is why the
// positions below are mapped from the chart to the scene.
void SalesChart::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (!touched_ || *touched_ >= spots_.size()) return;
  const GraphSpot& spot = spots_[*touched_];
  const QPointF point = chart()->mapToScene(chart()->mapToPosition(QPointF(spot.x, spot.y)));
  // Only the y of this point is used, as the lower end of the vertical line.
  const QPointF foot = chart()->mapToScene(QPointF(0, chart()->plotArea().bottom()));
  const QColor purple = QColor::fromRgba(AppColors::brand);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(purple, kIndicatorWidth));
  painter->drawLine(QPointF(point.x(), point.y()), QPointF(point.x(), foot.y()));
  painter->setBrush(purple);
  painter->setPen(Qt::NoPen);
  painter->drawEllipse(point, kDotRadius, kDotRadius);

  const QString text = tooltipText(*touched_);
  QFont font = painter->font();
  font.setBold(true);
  font.setPixelSize(12);
  painter->setFont(font);
  const QFontMetricsF metrics(font);
  // Adds 8 px of padding at the left and right and 4 px above and below the text.
  QRectF box(0, 0, metrics.horizontalAdvance(text) + 16, metrics.height() + 8);
  // The box ends 6 px above the dot, that is 10 px above the point.
  box.moveCenter(QPointF(point.x(), point.y() - kDotRadius - 6 - box.height() / 2));
  const QRectF scene = chart()->mapToScene(chart()->rect()).boundingRect();
  // Keeps the box inside the chart sideways. The inner max is needed because std::clamp requires
  // its upper bound not to be below the lower one; a box wider than the chart then starts at the
  // left edge.
  box.moveLeft(std::clamp(box.left(), scene.left(), std::max(scene.left(), scene.right() - box.width())));
  // A high point leaves no room above, so the box moves below the dot. With the scene's top at 0
  // and a box 20 high, a point at y 25 would put the box's top at -5, so it goes to 35.
  if (box.top() < scene.top()) box.moveTop(point.y() + kDotRadius + 6);
  painter->setBrush(QColor(0x37, 0x47, 0x4F, 235));
  painter->drawRoundedRect(box, 4, 4);
  painter->setPen(QColor::fromRgba(AppColors::accent));
  painter->drawText(box, Qt::AlignCenter, text);
  painter->restore();
}
