/*
 * Paints the chevron as an open path whose points are fractions of the widget's size.
 */
#include "app_ui/src/sreens/dashboard_ui/down_arrow.h"

#include <QPainter>
#include <QPainterPath>

DownArrow::DownArrow(int size, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DownArrow"));
  setFixedSize(size, size);
  // Clicks pass through to the widget underneath, so a button holding the arrow still receives
  // them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DownArrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A side of 20 gives a 2 px line; below 15 the floor of 1.5 applies.
  painter.setPen(QPen(palette().color(QPalette::WindowText), qMax(1.5, width() / 10.0), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  const qreal w = width(), h = height();
  QPainterPath chevron;
  chevron.moveTo(w * 0.25, h * 0.4);
  chevron.lineTo(w * 0.5, h * 0.65);
  chevron.lineTo(w * 0.75, h * 0.4);
  painter.drawPath(chevron);
}
