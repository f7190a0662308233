/*
 * Picks the screen backgrounds and the grey text colour for the light or dark theme, mostly from a
 * small set of grey shades; the style sheet builder reads them as its surface and text colours.
 */
#include "app_ui/theme/theme_app_colors.h"

namespace {
// Material greys, by shade.
constexpr QRgb grey50 = 0xFFFAFAFA;
constexpr QRgb grey100 = 0xFFF5F5F5;
constexpr QRgb grey300 = 0xFFE0E0E0;
constexpr QRgb grey700 = 0xFF616161;
constexpr QRgb grey800 = 0xFF424242;
constexpr QRgb grey900 = 0xFF212121;
}  // namespace

QColor ThemeAppColors::cardBg(bool dark) {
  if (!dark) return QColor::fromRgba(0xFFF6F5F8);
  QColor lightBlue = QColor::fromRgba(0xFFADD8E6);
  // Translucent, so the card tints whatever lies beneath it. An alpha of 0.15 is about 38 of 255.
  lightBlue.setAlphaF(0.15f);
  return lightBlue;
}

QColor ThemeAppColors::desktopBg(bool dark) { return QColor::fromRgba(dark ? grey900 : grey50); }

QColor ThemeAppColors::greytext(bool dark) { return QColor::fromRgba(dark ? grey300 : grey700); }

QColor ThemeAppColors::settingsListBg(bool dark) { return QColor::fromRgba(dark ? grey800 : grey100); }

QColor ThemeAppColors::switchBusinessBg(bool dark) { return QColor::fromRgba(dark ? grey900 : grey50); }
