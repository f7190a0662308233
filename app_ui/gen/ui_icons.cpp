/*
 * Renders the line icons from compiled-in SVG files and recolours them. Each icon goes through
 * tintedSvg, which uses only the shape of the drawing; the crossed eye then gets its slash painted
 * on top.
 */
#include "app_ui/gen/ui_icons.h"

#include "app_ui/gen/assets_gen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap tintedSvg(const QString& path, const QColor& color, int size, qreal dpr) {
  ensureUiAssetsRegistered();
  if (dpr <= 0) dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer(path).render(&painter, QRectF(pixmap.rect()));
  // SourceIn keeps the alpha already painted and replaces the colour, so the smooth edges survive
  // the tint.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  painter.end();
  // Set last: any earlier, the painter would scale by the ratio while pixmap.rect() is already in
  // device pixels.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace

QPixmap UiIcons::eye(bool crossed, const QColor& color, int size, qreal devicePixelRatio) {
  QPixmap pixmap = tintedSvg(QStringLiteral(":/assets/icons/eye.svg"), color, size, devicePixelRatio);
  if (!crossed) return pixmap;
  // The slash cuts a gap through the eye, then is drawn thin inside it.
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The slash is given on a 24-unit grid: at size 48 the scale is 2, and x = 21 lands at 42
  // logical pixels.
  painter.scale(size / 24.0, size / 24.0);
  QPen cut(Qt::transparent, 4.4, Qt::SolidLine, Qt::RoundCap);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.setPen(cut);
  painter.drawLine(QPointF(3.9, 3.1), QPointF(20.9, 21.1));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(3.0, 2.6), QPointF(21.0, 21.4));
  return pixmap;
}

QPixmap UiIcons::close(const QColor& color, int size, qreal devicePixelRatio) {
  return tintedSvg(QStringLiteral(":/assets/icons/close.svg"), color, size, devicePixelRatio);
}

QPixmap UiIcons::back(const QColor& color, int size, qreal devicePixelRatio) {
  return tintedSvg(QStringLiteral(":/assets/icons/back.svg"), color, size, devicePixelRatio);
}
