/*
 * Draws a three-quarter arc whose angle comes from an endlessly looping animation. Each new value
 * only asks for a repaint, and paintEvent reads the current angle. The show and hide events start
 * and stop the animation.
 */
#include "app_ui/src/sreens/dashboard_ui/activity_indicator.h"

#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>
#include <QVariantAnimation>

ActivityIndicator::ActivityIndicator(int diameter, QWidget* parent)
    : QWidget(parent), diameter_(diameter), turn_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("ActivityIndicator"));
  setFixedSize(diameter, diameter);
  // 0 and 360 degrees look the same, so each one-second turn runs into the next without a jump.
  turn_->setStartValue(0);
  turn_->setEndValue(360);
  turn_->setDuration(1000);
  turn_->setLoopCount(-1);
  connect(turn_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize ActivityIndicator::sizeHint() const { return {diameter_, diameter_}; }

void ActivityIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // One eighth of the diameter but at least 2: a diameter of 18 gives 2.25, one of 12 gives 2
  // instead of 1.5.
  const qreal stroke = qMax(2.0, diameter_ / 8.0);
  painter.setPen(QPen(QColor::fromRgba(isDarkMode() ? AppColors::accent : AppColors::brand), stroke, Qt::SolidLine,
                      Qt::RoundCap));
  // The pen reaches half its width outside the path, so the inset keeps the stroke within the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
  // Qt counts angles counter-clockwise in sixteenths of a degree.
  painter.drawArc(box, -turn_->currentValue().toInt() * 16, 270 * 16);
}

void ActivityIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  turn_->start();
}

void ActivityIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  turn_->stop();
}
