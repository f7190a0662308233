/*
 * Loads the icon font from the compiled-in resources and draws its glyphs as text into pixmaps and
 * icons. The family name is looked up once and kept, and every font made here goes through it, so
 * whichever call comes first does the loading.
 */
#include "app_ui/gen/custom_icons.h"

#include "app_ui/gen/assets_gen.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>

QString CustomIcons::family() {
  static const QString name = [] {
    ensureUiAssetsRegistered();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/custom_icons.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A font that fails to load has no families; the fixed name then stands in.
    return families.isEmpty() ? QStringLiteral("CustomIcons") : families.first();
  }();
  return name;
}

QFont CustomIcons::font(int pixelSize) {
  QFont font(family());
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph must not borrow from another font
  return font;
}

bool CustomIcons::hasGlyph(char16_t codePoint) {
  return QRawFont::fromFont(font(24)).supportsCharacter(QChar(codePoint));
}

QPixmap CustomIcons::pixmap(char16_t codePoint, int size, const QColor& color, qreal devicePixelRatio) {
  if (devicePixelRatio <= 0) devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  // Set before painting, so the painter works in logical units: size 24 at ratio 2 fills 48 device
  // pixels while the rectangle and font stay at 24.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font(size));
  painter.setPen(color);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text(codePoint));
  return pixmap;
}

QIcon CustomIcons::icon(char16_t codePoint, const QColor& color, int size) {
  QIcon icon;
  icon.addPixmap(pixmap(codePoint, size, color));
  return icon;
}
