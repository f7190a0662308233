/*
 * Defines the colours of the light and the dark scheme and turns each into a complete theme. The
 * palette and the style sheet are derived from the same scheme, which keeps styled and unstyled
 * widgets in step. Each theme is built on first request and then kept for the life of the program,
 * so ThemeSwitcher can hold a pointer to the current one.
 */
#include "app_ui/theme/app_theme.h"

namespace {

ColorScheme lightScheme() {
  ColorScheme c;
  c.dark = false;
  c.primary = QColor::fromRgba(AppColors::brand);
  c.onPrimary = Qt::white;
  c.secondary = QColor::fromRgba(AppColors::accent);
  c.onSecondary = Qt::black;
  c.error = QColor::fromRgba(0xFFB30000);
  c.onError = Qt::white;
  c.background = Qt::white;
  c.onBackground = Qt::black;
  c.surface = Qt::white;
  c.onSurface = Qt::black;
  c.scaffoldBackground = Qt::white;
  c.navigationBackground = Qt::white;
  c.navigationIndicator = QColor::fromRgba(AppColors::brand);
  c.tabIndicator = c.primary;
  c.tabLabel = c.primary;
  c.mutedText = QColor::fromRgba(0xFF757575);
  return c;
}

// The brand purple stays the primary colour, but the tabs and the navigation indicator take the
// accent here. The page background also differs from the surface colour, while in the light scheme
// both are white.
ColorScheme darkScheme() {
  ColorScheme c;
  c.dark = true;
  c.primary = QColor::fromRgba(AppColors::brand);
  c.onPrimary = Qt::black;
  c.secondary = QColor::fromRgba(AppColors::accent);
  c.onSecondary = Qt::black;
  c.error = QColor::fromRgba(0xFFFF0000);
  c.onError = Qt::black;
  c.background = QColor::fromRgba(0xFF121212);
  c.onBackground = Qt::white;
  c.surface = QColor::fromRgba(0xFF121212);
  c.onSurface = Qt::white;
  c.scaffoldBackground = QColor::fromRgba(0xFF18151B);
  c.navigationBackground = QColor::fromRgba(0xFF18151B);
  c.navigationIndicator = QColor::fromRgba(AppColors::accent);
  c.tabIndicator = QColor::fromRgba(AppColors::accent);
  c.tabLabel = QColor::fromRgba(AppColors::accent);
  c.mutedText = QColor::fromRgba(0xFF9E9E9E);
  return c;
}

ThemeData makeTheme(const ColorScheme& colors) { return ThemeData{colors, buildPalette(colors), buildStyleSheet(colors)}; }

}  // namespace

const ThemeData& AppTheme::lightTheme() {
  // A function-local static is initialised once, even if several threads make the first call
  // together.
  static const ThemeData theme = makeTheme(lightScheme());
  return theme;
}

const ThemeData& AppTheme::darkTheme() {
  static const ThemeData theme = makeTheme(darkScheme());
  return theme;
}
