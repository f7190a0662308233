#pragma once
// Screen colours that differ between the light and the dark theme.
#include <QColor>

class ThemeAppColors {
 public:
  static QColor cardBg(bool dark);
  static QColor desktopBg(bool dark);
  static QColor greytext(bool dark);
  static QColor settingsListBg(bool dark);
  static QColor switchBusinessBg(bool dark);
};
