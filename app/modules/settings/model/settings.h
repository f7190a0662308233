#pragma once
// The light or dark choice of the whole application.

#include <optional>

class NoSQLDb;

enum class ThemeMode { light, dark };

struct Settings {
  ThemeMode themeMode = ThemeMode::light;

  // The stored choice: 1 is dark, anything else (or nothing stored) is light.
  static Settings initial(const NoSQLDb& store);
  Settings copyWith(std::optional<ThemeMode> mode = std::nullopt) const { return Settings{mode.value_or(themeMode)}; }
  bool operator==(const Settings&) const = default;
};
