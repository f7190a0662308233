/*
 * Applies a change of theme or paper by starting the store write, then publishing a changed copy
 * of the state.
 */
#include "app/modules/settings/service/settings_service.h"

#include "platform/launch.h"

SettingsServiceNotifier::SettingsServiceNotifier(NoSQLDb& store) : Notifier<Settings>(Settings::initial(store)), store_(store) {}

void SettingsServiceNotifier::switchTheme() {
  const ThemeMode next = state().themeMode == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
  // Light is stored as 2 and reads back as light, since Settings::initial takes only 1 for dark.
  platform::launch(store_.updateThemeMode(next == ThemeMode::dark ? 1 : 2), "theme mode write");
  setState(state().copyWith(next));
}

void SettingsServiceNotifier::setReceiptPaper(ReceiptPaper paper) {
  platform::launch(store_.updateReceiptPaper(receiptPaperName(paper)), "receipt paper write");
  setState(state().copyWith(std::nullopt, paper));
}
