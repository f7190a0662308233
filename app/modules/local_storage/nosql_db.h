#pragma once
// The session kept on this machine so that a restart does not ask for the password again: the
// signed-in user with the credentials used to sign in, the user's settings, the current branch with
// its business, the theme mode and the receipt paper. Reads are synchronous and never fail (missing
// or damaged data reads as none); writes complete when the preferences file has accepted them.
//
// The password is never written as plain text: the stored user carries it sealed under the
// operating-system user's secret (platform/secret.h). A user stored by an older build with a plain
// "password" is still read, and is rewritten sealed by its next update.

#include "configuration/src/data_models/authprops_data.h"
#include "configuration/src/data_models/business_model.h"
#include "platform/preferences.h"
#include "platform/secret.h"

#include <QLoggingCategory>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcNoSQLDb)  // "NoSQLDb": writes at info level, failed reads at warning

class NoSQLDb {
 public:
  NoSQLDb(std::unique_ptr<platform::Preferences> preferences, platform::SecretProtector protector);

  // The keys: a prefix, the environment name, "-" and the store version ("authkey-Prod-V002").
  static const QString& keySuffix();
  static const QString& authKey();
  static const QString& userSettingsKey();
  static const QString& branchAndBusinessKey();
  static const QString& themeModeKey();
  static const QString& receiptPaperKey();

  // The stored user; none when nothing usable is stored (no password, an e-mail under 3 characters).
  std::optional<SelvarinexUser> user() const;
  std::optional<UserSettings> userSettings() const;
  std::optional<Branch> branch() const;
  // 1 dark, 2 light; 2 when nothing (or nothing readable) is stored.
  int themeMode() const;
  // The receipt paper's name ("58 mm", "80 mm", "A4"); empty when none is stored.
  QString receiptPaper() const;

  // Each write logs its result at info level and completes with it.
  QCoro::Task<bool> updateUser(SelvarinexUser user);
  QCoro::Task<bool> updateUserSettings(UserSettings settings);
  QCoro::Task<bool> updateBranchAndBusiness(Branch branch);
  QCoro::Task<bool> updateThemeMode(int mode);
  QCoro::Task<bool> updateReceiptPaper(QString name);
  // Removes the session (user, branch, settings); the theme mode stays.
  QCoro::Task<> deleteUser();

  const platform::Preferences& preferences() const { return *preferences_; }

 private:
  std::optional<Json> readJson(const QString& key, const char* what) const;
  bool storeUser(const SelvarinexUser& user);

  std::unique_ptr<platform::Preferences> preferences_;
  platform::SecretProtector protector_;
};
