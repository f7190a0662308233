/*
 * Draws small line icons in a given colour at run time. Each icon function passes a painting
 * routine to a shared helper, which prepares the pixmap and wraps the result in an icon.
 * Coordinates are fractions of the side length, so shapes and strokes scale together.
 */
#include "app_ui/src/sreens/dashboard_ui/dashboard_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

QIcon drawn(int size, const std::function<void(QPainter&, qreal)>& draw) {
  // The pixmap has twice the side length in pixels, but the painter works in logical units: size
  // 24 gives 48 by 48 pixels and a drawing area of 24.
  constexpr qreal ratio = 2;
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter, size);
  return QIcon(pixmap);
}

}  // namespace

namespace DashboardIcons {

QIcon bell(const QColor& color, int size) {
  return drawn(size, [color](QPainter& painter, qreal s) {
    painter.setPen(QPen(color, s / 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath body;
    body.moveTo(s * 0.2, s * 0.72);
    body.cubicTo(s * 0.28, s * 0.62, s * 0.27, s * 0.5, s * 0.27, s * 0.42);
    body.cubicTo(s * 0.27, s * 0.26, s * 0.37, s * 0.17, s * 0.5, s * 0.17);
    body.cubicTo(s * 0.63, s * 0.17, s * 0.73, s * 0.26, s * 0.73, s * 0.42);
    body.cubicTo(s * 0.73, s * 0.5, s * 0.72, s * 0.62, s * 0.8, s * 0.72);
    body.closeSubpath();
    painter.drawPath(body);
    // Starts at 180 degrees and runs counter-clockwise through the bottom, giving the lower half
    // of the ellipse under the bell.
    painter.drawArc(QRectF(s * 0.42, s * 0.72, s * 0.16, s * 0.14), 180 * 16, 180 * 16);
    painter.drawLine(QPointF(s * 0.5, s * 0.1), QPointF(s * 0.5, s * 0.17));
  });
}

QIcon refresh(const QColor& color, int size) {
  return drawn(size, [color](QPainter& painter, qreal s) {
    const qreal stroke = s / 11;
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF ring(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
    // Runs counter-clockwise from 60 degrees to 360, leaving the gap at the upper right. The 60
    // degree end lies near (0.65, 0.24) of the side, where the arrowhead has its corner.
    painter.drawArc(ring, 60 * 16, 300 * 16);
    // The arrowhead at the arc's open end, pointing along it.
    QPainterPath head;
    head.moveTo(s * 0.62, s * 0.1);
    head.lineTo(s * 0.66, s * 0.26);
    head.lineTo(s * 0.5, s * 0.3);
    painter.drawPath(head);
  });
}

}  // namespace DashboardIcons
