/*
 * Keeps session data as text values in a preferences store, each under a key that ends in the
 * environment name and a version. The JSON records are read through one helper that turns missing
 * or malformed text into none, and each reader then converts the result to its own type, catching
 * what the conversion throws. The user record takes an extra step both ways: its password is
 * sealed before writing and opened again on reading. Writers hand back the store's result after
 * logging it.
 */
#include "app/modules/local_storage/nosql_db.h"

#include "app/modules/local_storage/storage.h"
#include "configuration/src/json_write.h"

Q_LOGGING_CATEGORY(lcNoSQLDb, "NoSQLDb")

namespace {

// Where the sealed password sits in the stored user, in place of "password".
constexpr const char* kSealedPasswordKey = "password_sealed";

QString prefixed(const char* prefix) { return QString::fromLatin1(prefix) + NoSQLDb::keySuffix(); }

void logResult(const char* line, bool ok) {
  qCInfo(lcNoSQLDb).noquote() << QString::fromLatin1(line) + (ok ? "true" : "false");
}

}  // namespace

NoSQLDb::NoSQLDb(std::unique_ptr<platform::Preferences> preferences, platform::SecretProtector protector)
    : preferences_(std::move(preferences)), protector_(std::move(protector)) {}

const QString& NoSQLDb::keySuffix() {
  // Built on the first call and kept for the life of the process, as are the keys made from it. A
  // different suffix gives different keys, so records written under the old ones are no longer
  // found.
  static const QString suffix = Environment::instance().environmentName() + QStringLiteral("-V002");
  return suffix;
}
const QString& NoSQLDb::authKey() {
  static const QString key = prefixed("authkey-");
  return key;
}
const QString& NoSQLDb::userSettingsKey() {
  static const QString key = prefixed("usersettingskey-");
  return key;
}
const QString& NoSQLDb::branchAndBusinessKey() {
  static const QString key = prefixed("branchandbusinesskey-");
  return key;
}
const QString& NoSQLDb::themeModeKey() {
  static const QString key = prefixed("thememodekey-");
  return key;
}
const QString& NoSQLDb::receiptPaperKey() {
  static const QString key = prefixed("receiptpaperkey-");
  return key;
}

std::optional<Json> NoSQLDb::readJson(const QString& key, const char* what) const {
  const auto text = preferences_->text(key);
  // Texts of up to three characters, such as "" or "{}", count as nothing stored and give none
  // without a warning. "null" has four, so it goes on to the parser and is left to the caller's
  // conversion.
  if (!text || text->size() <= 3) return std::nullopt;
  try {
    return parseJson(*text);
  } catch (const std::exception& e) {
    qCWarning(lcNoSQLDb).noquote() << "Unable to read the stored" << what << "-" << e.what();
    return std::nullopt;
  }
}

std::optional<SelvarinexUser> NoSQLDb::user() const {
  const auto json = readJson(authKey(), "user");
  if (!json) return std::nullopt;
  try {
    std::optional<QString> password;  // none: an older plain "password" is read from the record
    if (json->is_object() && json->contains(kSealedPasswordKey)) {
      password = protector_.unprotect(requireText(*json, kSealedPasswordKey));
      // A sealed password that cannot be opened makes the whole user read as none, so the caller
      // does not get a user without a working password.
      if (!password) {
        qCWarning(lcNoSQLDb) << "Unable to open the stored password";
        return std::nullopt;
      }
    }
    auto user = SelvarinexUser::fromMap(*json, password);
    if (user.password.isEmpty() || user.email.size() < 3) return std::nullopt;
    return user;
  } catch (const std::exception& e) {
    qCWarning(lcNoSQLDb).noquote() << "Unable to read the stored user -" << e.what();
    return std::nullopt;
  }
}

std::optional<UserSettings> NoSQLDb::userSettings() const {
  const auto json = readJson(userSettingsKey(), "user settings");
  if (!json) return std::nullopt;
  try {
    return UserSettings::fromJson(*json);
  } catch (const std::exception& e) {
    qCWarning(lcNoSQLDb).noquote() << "Unable to read the stored user settings -" << e.what();
    return std::nullopt;
  }
}

std::optional<Branch> NoSQLDb::branch() const {
  const auto json = readJson(branchAndBusinessKey(), "branch");
  if (!json) return std::nullopt;
  try {
    return Branch::fromJson(*json);
  } catch (const std::exception& e) {
    qCWarning(lcNoSQLDb).noquote() << "Unable to read the stored branch -" << e.what();
    return std::nullopt;
  }
}

int NoSQLDb::themeMode() const {
  const auto stored = preferences_->text(themeModeKey());
  if (!stored) return 2;
  bool ok = false;
  // toInt gives 0 for text that is not a number, so ok is what tells a stored "0" from unreadable
  // text.
  const int mode = stored->toInt(&ok);
  if (ok) return mode;
  qCWarning(lcNoSQLDb).noquote() << "Unable to read the stored theme mode" << *stored;
  return 2;
}

bool NoSQLDb::storeUser(const SelvarinexUser& user) {
  QString sealed;
  try {
    sealed = protector_.protect(user.password);
  } catch (const std::exception& e) {
    // Without protection the password is not stored at all.
    qCWarning(lcNoSQLDb).noquote() << "Unable to protect the password -" << e.what();
    // Returning before setValue leaves the record stored earlier untouched.
    return false;
  }
  const Json plain = user.toJson();
  Json stored = Json::object();
  // Copies the record field by field and swaps "password" for the sealed entry, so the plain value
  // does not reach the preferences. user() looks for the same sealed key, so the two must change
  // together.
  for (const auto& [key, value] : plain.items()) {
    if (key == "password") stored[kSealedPasswordKey] = sealed;
    else stored[key] = value;
  }
  return preferences_->setValue(authKey(), jsonText(stored));
}

// A QCoro task starts running at the call, and there is no co_await here, so the write has been
// made by the time the caller gets the task. The other update methods work the same way.
QCoro::Task<bool> NoSQLDb::updateUser(SelvarinexUser user) {
  const bool ok = storeUser(user);
  logResult("Updating auth details result = ", ok);
  co_return ok;
}

QCoro::Task<bool> NoSQLDb::updateUserSettings(UserSettings settings) {
  const bool ok = preferences_->setValue(userSettingsKey(), jsonText(settings.toJson()));
  logResult("Updating user settings result = ", ok);
  co_return ok;
}

QCoro::Task<bool> NoSQLDb::updateBranchAndBusiness(Branch branch) {
  const bool ok = preferences_->setValue(branchAndBusinessKey(), jsonText(branch.toJson()));
  logResult("Updating user branch and business result = ", ok);
  co_return ok;
}

QString NoSQLDb::receiptPaper() const { return preferences_->text(receiptPaperKey()).value_or(QString()); }

QCoro::Task<bool> NoSQLDb::updateReceiptPaper(QString name) {
  const bool ok = preferences_->setValue(receiptPaperKey(), name);
  logResult("The updated status ", ok);
  co_return ok;
}

QCoro::Task<bool> NoSQLDb::updateThemeMode(int mode) {
  const bool ok = preferences_->setValue(themeModeKey(), mode);
  logResult("The updated status ", ok);
  co_return ok;
}

// The receipt paper stays too, as its key is not among those removed.
QCoro::Task<> NoSQLDb::deleteUser() {
  preferences_->remove(authKey());
  preferences_->remove(branchAndBusinessKey());
  preferences_->remove(userSettingsKey());
  qCWarning(lcNoSQLDb) << "User deleted";
  co_return;
}
