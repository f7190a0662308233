#pragma once
// The colour scheme a theme is generated from.
#include <QColor>

// Colours that recur across the screens, whatever the theme.
namespace AppColors {
inline constexpr QRgb brand = 0xFF623E85;   // purple
inline constexpr QRgb accent = 0xFF1EC0D9;  // cyan
inline constexpr QRgb fieldBorder = 0xFFE2E2E2;
}  // namespace AppColors

struct ColorScheme {
  bool dark = false;
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor background;
  QColor onBackground;
  QColor surface;
  QColor onSurface;
  QColor scaffoldBackground;   // the page background
  QColor navigationBackground;
  QColor navigationIndicator;
  QColor tabIndicator;
  QColor tabLabel;
  QColor mutedText;  // hints, captions, disabled labels
};
