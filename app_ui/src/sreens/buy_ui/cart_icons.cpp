/*
 * Draws the icons from SVG held in the code. Each function puts together an SVG body, with
 * stroked() for the line paths, and tintedCartIcon() renders it in black and swaps the black for
 * the wanted colour. Nothing is cached, so each call renders afresh.
 */
#include "app_ui/src/sreens/buy_ui/cart_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

constexpr int kCartIconSize = 48;  // drawn once, scaled down by the buttons

// `body` is SVG on a 24 x 24 grid, drawn in black and then tinted.
QIcon tintedCartIcon(const char* body, const QColor& color) {
  const QByteArray svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">") + body +
                         QByteArrayLiteral("</svg>");
  // The pixmap is painted in device pixels, 96 x 96 at a ratio of 2. The ratio is set on it only
  // after painting; set earlier, it would scale the drawing beyond the pixmap's edges.
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(kCartIconSize, kCartIconSize) * dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer(svg).render(&painter, QRectF(pixmap.rect()));
  // SourceIn keeps the alpha already drawn and takes only the colour from the fill, so smooth
  // edges survive and the background stays transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  painter.end();
  pixmap.setDevicePixelRatio(dpr);
  QIcon icon(pixmap);
  icon.addPixmap(pixmap, QIcon::Disabled);  // the button dims the label; the tint stays readable
  return icon;
}

constexpr char kStroke[] = R"(fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round")";

// The path is pasted in unescaped, so it must not hold a double quote.
QByteArray stroked(const char* path) {
  return QByteArrayLiteral("<path ") + kStroke + QByteArrayLiteral(" d=\"") + path + QByteArrayLiteral("\"/>");
}

}  // namespace

QIcon CartIcons::cart(const QColor& color, bool filled) {
  QByteArray body = stroked("M2 3h3l2.4 11.2a1.5 1.5 0 0 0 1.5 1.2h8.6a1.5 1.5 0 0 0 1.5-1.1L21 7H6.2");
  if (filled) body += QByteArrayLiteral("<path fill=\"#000\" d=\"M6.2 7H21l-2 7.3a1.5 1.5 0 0 1-1.5 1.1H8.9a1.5 1.5 0 0 1-1.5-1.2z\"/>");
  // The circles name no fill and so get SVG's default black, which the tint then replaces.
  body += QByteArrayLiteral("<circle cx=\"9.5\" cy=\"20\" r=\"1.6\"/><circle cx=\"17\" cy=\"20\" r=\"1.6\"/>");
  return tintedCartIcon(body.constData(), color);
}

// The array from stroked() is a temporary that lives until the end of this expression, so its
// constData() must be used within it.
QIcon CartIcons::minus(const QColor& color) { return tintedCartIcon(stroked("M5 12h14").constData(), color); }

QIcon CartIcons::plus(const QColor& color) { return tintedCartIcon(stroked("M12 5v14M5 12h14").constData(), color); }

QIcon CartIcons::remove(const QColor& color) {
  return tintedCartIcon(stroked("M4 7h16M9 7V4.5h6V7M6.5 7l1 13h9l1-13M10 11v5.5M14 11v5.5").constData(), color);
}

QIcon CartIcons::cloud(const QColor& color) {
  return tintedCartIcon(stroked("M7 18.5h10.5a4 4 0 0 0 .4-8A5.5 5.5 0 0 0 7.3 9.4 4.6 4.6 0 0 0 7 18.5z").constData(),
                        color);
}

QIcon CartIcons::sun(const QColor& color) {
  const QByteArray body =
      QByteArrayLiteral("<circle cx=\"12\" cy=\"12\" r=\"4\" ") + kStroke + QByteArrayLiteral("/>") +
      stroked("M12 2.5v2M12 19.5v2M2.5 12h2M19.5 12h2M5.3 5.3l1.4 1.4M17.3 17.3l1.4 1.4M5.3 18.7l1.4-1.4M17.3 6.7l1.4-1.4");
  return tintedCartIcon(body.constData(), color);
}
