#pragma once
// Holds the theme mode and the receipt paper for the whole process (independent of the session) and
// keeps them in the local store so that they survive a restart.

#include "app/modules/local_storage/storage.h"
#include "app/modules/settings/model/settings.h"
#include "platform/notifier.h"
#include "platform/provider.h"

class SettingsServiceNotifier : public Notifier<Settings> {
 public:
  explicit SettingsServiceNotifier(NoSQLDb& store);

  // Dark becomes light, anything else dark. The new mode is stored (1 dark, 2 light) without waiting
  // and published at once; a refused write leaves the new mode in use until the next start.
  void switchTheme();
  // Stored the same way: without waiting, in use at once.
  void setReceiptPaper(ReceiptPaper paper);

 private:
  NoSQLDb& store_;
};

inline const Provider<SettingsServiceNotifier> settingsServiceProvider{
    "settingsServiceProvider", [](Ref&) { return std::make_shared<SettingsServiceNotifier>(LocalStorage::instance().nosql()); }};
