/*
 * Turns destination names into catalogue entries, draws their icons and decides which entry a
 * location selects. Names are looked up in one fixed table, whose icons are only descriptions: a
 * pixmap is made when DestinationIcon::pixmap is called with a colour and size.
 */
#include "app_ui/src/sreens/root_ui/root_destinations.h"

#include "app_ui/gen/custom_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

DestinationIcon glyph(char16_t codePoint) { return {DestinationIcon::Kind::glyph, codePoint}; }

// A tray with an arrow rising out of it, on a 24-unit grid: outlined with square ends, or rounded.
QPixmap uploadPixmap(const QColor& color, int size, bool rounded) {
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  // The pixmap holds physical pixels but is drawn at its logical size: 24 at a ratio of 2 gives 48
  // by 48 pixels that still take up 24 by 24.
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The painter already works in logical units here, so this only maps the 24-unit grid to the
  // wanted size; at size 48 the 2-unit pen becomes 4 wide.
  painter.scale(size / 24.0, size / 24.0);
  const Qt::PenCapStyle cap = rounded ? Qt::RoundCap : Qt::SquareCap;
  const Qt::PenJoinStyle join = rounded ? Qt::RoundJoin : Qt::MiterJoin;
  painter.setPen(QPen(color, 2.0, Qt::SolidLine, cap, join));
  painter.setBrush(Qt::NoBrush);
  QPainterPath tray;
  tray.moveTo(5, 15);
  tray.lineTo(5, 19);
  tray.lineTo(19, 19);
  tray.lineTo(19, 15);
  painter.drawPath(tray);
  painter.drawLine(QPointF(12, 15), QPointF(12, 5));
  QPainterPath head;
  head.moveTo(7.5, 9.5);
  head.lineTo(12, 5);
  head.lineTo(16.5, 9.5);
  painter.drawPath(head);
  return pixmap;
}

}  // namespace

QPixmap DestinationIcon::pixmap(const QColor& color, int size) const {
  switch (kind) {
    case Kind::glyph:
      return CustomIcons::pixmap(codePoint, size, color);
    case Kind::uploadOutlined:
      return uploadPixmap(color, size, false);
    case Kind::uploadRounded:
      return uploadPixmap(color, size, true);
  }
  return {};
}

// Built on the first call and kept for the life of the program, so references to the entries stay
// valid.
const std::vector<RootDestination>& allDestinations() {
  static const std::vector<RootDestination> catalogue{
      {"Dashboard", glyph(CustomIcons::dashboard), glyph(CustomIcons::dashboardActive), "/"},
      {"Orders", glyph(CustomIcons::orders), glyph(CustomIcons::ordersActive), "/orders"},
      {"Buy", glyph(CustomIcons::buy), glyph(CustomIcons::buyActive), "/buy"},
      {"Bidding", glyph(CustomIcons::bidding), glyph(CustomIcons::bidding), "/bidding"},
      {"Pos", glyph(CustomIcons::pos), glyph(CustomIcons::posActive), "/pos"},
      {"Stock", glyph(CustomIcons::stock), glyph(CustomIcons::stockActive), "/stocks"},
      {"Bulk Upload", {DestinationIcon::Kind::uploadOutlined}, {DestinationIcon::Kind::uploadRounded}, "/bulkupload"},
      {"Account", glyph(CustomIcons::account), glyph(CustomIcons::accountActive), "/settings"},
  };
  return catalogue;
}

// The outer loop runs over the names, which gives the result their order; a name listed twice
// yields its entry twice.
std::vector<RootDestination> destinationsNamed(const QStringList& names) {
  std::vector<RootDestination> out;
  for (const QString& name : names) {
    for (const RootDestination& entry : allDestinations()) {
      if (entry.name == name) {
        out.push_back(entry);
        break;
      }
    }
  }
  return out;
}

// Comparing whole segments instead of prefixes keeps "/buy" from being selected by a location such
// as "/buyers".
bool selectsDestination(const QString& page, const QString& location) {
  // Segment 1 of the path split at "/": "" for "/", "stocks" for "/stocks/5".
  const auto segment = [](const QString& path) { return path.section(QLatin1Char('/'), 1, 1); };
  return segment(page) == segment(location);
}
