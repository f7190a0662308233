#pragma once
// The two themes of the application: a palette plus one style sheet generated from a colour scheme.
#include "app_ui/theme/color_scheme.h"

#include <QPalette>
#include <QString>

struct ThemeData {
  ColorScheme colors;
  QPalette palette;
  QString styleSheet;
  bool isDark() const { return colors.dark; }
};

class AppTheme {
 public:
  static const ThemeData& lightTheme();
  static const ThemeData& darkTheme();
  static const ThemeData& of(bool dark) { return dark ? darkTheme() : lightTheme(); }
};

// The style sheet of a scheme; its selectors are listed in theme/style_selectors.h.
QString buildStyleSheet(const ColorScheme& colors);
// The palette of a scheme, so unstyled widgets follow the theme too.
QPalette buildPalette(const ColorScheme& colors);
