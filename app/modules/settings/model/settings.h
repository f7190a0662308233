#pragma once
// The choices of this machine that outlive a session: light or dark, and the receipt paper.

#include "app/modules/receipts/model/receipt_paper.h"

#include <optional>

class NoSQLDb;

enum class ThemeMode { light, dark };

struct Settings {
  ThemeMode themeMode = ThemeMode::light;
  ReceiptPaper receiptPaper = kDefaultReceiptPaper;

  // The stored choices: theme 1 is dark, anything else (or nothing stored) light; a paper name not
  // stored (or not known) is the default paper.
  static Settings initial(const NoSQLDb& store);
  Settings copyWith(std::optional<ThemeMode> mode = std::nullopt, std::optional<ReceiptPaper> paper = std::nullopt) const {
    return Settings{mode.value_or(themeMode), paper.value_or(receiptPaper)};
  }
  bool operator==(const Settings&) const = default;
};
