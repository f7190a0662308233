#pragma once
// Applies a theme to the running application; a switch cross-fades every open window.
#include "app_ui/theme/app_theme.h"

#include <QObject>

class ThemeSwitcher : public QObject {
  Q_OBJECT
 public:
  static constexpr int changeDurationMs = 200;

  static ThemeSwitcher& instance();

  // Sets the palette and the style sheet on the QApplication. With `animated`, windows already on
  // screen fade from a picture of their old look to the new one.
  void apply(const ThemeData& theme, bool animated = true);
  const ThemeData& current() const { return *current_; }
  bool isDark() const { return current_->isDark(); }

 signals:
  // After the new theme is in place; for widgets that paint theme colours themselves.
  void themeChanged(bool dark);

 private:
  ThemeSwitcher() = default;
  const ThemeData* current_ = &AppTheme::lightTheme();
};

inline void applyTheme(const ThemeData& theme, bool animated = true) { ThemeSwitcher::instance().apply(theme, animated); }
inline bool isDarkMode() { return ThemeSwitcher::instance().isDark(); }
