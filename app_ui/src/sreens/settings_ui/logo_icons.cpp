/*
 * Draws small icons from SVG text assembled in memory. Each public function joins shapes into a
 * body, and logoIconPixmap() renders it at the screen's resolution and recolours it.
 */
#include "app_ui/src/sreens/settings_ui/logo_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// `body` is SVG on a 24 x 24 grid, drawn in black and then tinted.
QPixmap logoIconPixmap(const QByteArray& body, const QColor& color, int size) {
  const QByteArray svg =
      QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">") + body + "</svg>";
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  // Sized in device pixels for sharpness: size 28 at a ratio of 2 gives 56 x 56. The ratio is set
  // on the pixmap only after painting, so the painter works in those same pixels.
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer(svg).render(&painter, QRectF(pixmap.rect()));
  // SourceIn keeps the alpha of what was drawn and replaces its colour, so smooth edges survive
  // and the background stays transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  painter.end();
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

constexpr char kLogoIconStroke[] =
    R"(fill="none" stroke="#000" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round")";

QByteArray logoIconPath(const char* d) { return QByteArrayLiteral("<path ") + kLogoIconStroke + " d=\"" + d + "\"/>"; }

}  // namespace

QIcon LogoIcons::addPhoto(const QColor& color) {
  // The outline stops short at its top right corner, leaving room for the plus centred at (19,
  // 5.5).
  const QByteArray body = logoIconPath("M14 5H9.5L8 7H4.5A1.5 1.5 0 0 0 3 8.5v10A1.5 1.5 0 0 0 4.5 20h13a1.5 1.5 0 0 0 1.5-1.5V12") +
                          "<circle " + kLogoIconStroke + " cx=\"11\" cy=\"13.5\" r=\"3.5\"/>" + logoIconPath("M19 2.5v6M16 5.5h6");
  return QIcon(logoIconPixmap(body, color, 48));
}

QPixmap LogoIcons::errorOutline(const QColor& color, int size) {
  const QByteArray body = QByteArrayLiteral("<circle ") + kLogoIconStroke + " cx=\"12\" cy=\"12\" r=\"9\"/>" + logoIconPath("M12 7.5v5.5") +
                          "<circle cx=\"12\" cy=\"16.5\" r=\"1.2\"/>";
  return logoIconPixmap(body, color, size);
}
