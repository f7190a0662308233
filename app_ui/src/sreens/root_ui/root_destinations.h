#pragma once
// The catalogue of navigation destinations and which one a location selects.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <vector>

// The picture of a destination: a glyph of the CustomIcons font, or the drawn file-upload icon.
struct DestinationIcon {
  enum class Kind { glyph, uploadOutlined, uploadRounded };
  Kind kind = Kind::glyph;
  char16_t codePoint = 0;  // for glyphs

  QPixmap pixmap(const QColor& color, int size) const;
  bool operator==(const DestinationIcon&) const = default;
};

struct RootDestination {
  QString name;
  DestinationIcon icon;
  DestinationIcon activeIcon;
  QString page;  // the route path it goes to
};

// Every destination, in catalogue order.
const std::vector<RootDestination>& allDestinations();

// The catalogue entries for `names`, in the order of the names; unknown names are skipped.
std::vector<RootDestination> destinationsNamed(const QStringList& names);

// True when the first path segment of `page` equals that of `location` ("/stocks/5" selects
// "/stocks", "/" selects only "/").
bool selectsDestination(const QString& page, const QString& location);
