/*
 * Gathers the application's settings from built-in defaults, an INI file and environment
 * variables. AppConfig::load asks Overrides for each key, brings the addresses to a fixed form
 * with or without a final slash, and derives the default companion addresses from base_url.
 * AppConfig::instance does this once for the process and hands out the same object afterwards.
 */
#include "configuration/src/environment.h"

#include "platform/preferences.h"
#include "selvarinex_version.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

#include <functional>

namespace {

// Repeated slashes are all removed, so request paths that start with "/" can be appended without
// doubling it.
QString withoutTrailingSlash(QString text) {
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

// Strips before adding, so the result ends in exactly one slash whether the setting had none, one
// or several.
QString withTrailingSlash(const QString& text) { return withoutTrailingSlash(text) + QLatin1Char('/'); }

// "http://127.0.0.1:8080/api" -> "http://127.0.0.1:8080"
QString originOf(const QString& address) {
  // The port is kept. Removing the user information keeps a login written into base_url out of the
  // addresses derived from it.
  return QUrl(address).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString(QUrl::StripTrailingSlash);
}

// Looks one key up in both sources. It holds the environment by reference, so it must not live
// longer than the one passed in; load uses it as a local.
class Overrides {
 public:
  Overrides(const QString& iniFile, const QProcessEnvironment& environment)
      : ini_(iniFile, QSettings::IniFormat), environment_(environment) {}

  // The environment wins over the file; none when neither sets the key.
  std::optional<QString> find(const QString& key) const {
    // The key "base_url" is looked up as SELVARINEX_BASE_URL.
    const QString variable = QStringLiteral("SELVARINEX_") + key.toUpper();
    // A variable that is set but empty still counts as set and hides both the file and the
    // default.
    if (environment_.contains(variable)) return environment_.value(variable);
    if (!ini_.contains(key)) return std::nullopt;
    // An unquoted value with commas reads back as a list in INI files.
    const QVariant value = ini_.value(key);
    // Asking a list of several parts for its text would give an empty one, so the parts are joined
    // again: a,b comes back as "a, b".
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
  }

  QString get(const QString& key, const QString& fallback) const { return find(key).value_or(fallback); }

 private:
  QSettings ini_;
  const QProcessEnvironment& environment_;
};

}  // namespace

AppConfig AppConfig::load(const QString& iniFile, const QProcessEnvironment& environment) {
  const Overrides overrides(iniFile, environment);
  AppConfig c;
  c.baseUrl = withoutTrailingSlash(overrides.get(QStringLiteral("base_url"), QStringLiteral("http://127.0.0.1:8080/api")));
  // Must follow base_url, since the defaults below are built on it. An address with an override of
  // its own does not follow base_url.
  const QString origin = originOf(c.baseUrl);
  c.messagesBaseUrl = withTrailingSlash(overrides.get(QStringLiteral("messages_base_url"), origin + "/message/"));
  c.imageUploadHost = withoutTrailingSlash(overrides.get(QStringLiteral("image_upload_host"), origin));
  c.updateFilesFolder = withTrailingSlash(overrides.get(QStringLiteral("update_files_folder"), origin + "/downloads/"));
  c.advertContentHost = withoutTrailingSlash(overrides.get(QStringLiteral("advert_content_host"), origin));
  c.marketingSite = withoutTrailingSlash(overrides.get(QStringLiteral("marketing_site"), origin));
  c.webOriginRoot = withTrailingSlash(overrides.get(QStringLiteral("web_origin_root"), origin));
  c.feedbackProjectId = overrides.get(QStringLiteral("feedback_project_id"), QStringLiteral("sx-feedback-desktop-01"));
  c.feedbackSecret = overrides.get(QStringLiteral("feedback_secret"), QStringLiteral("local-feedback-secret-0000000000"));
  c.supportEmail = overrides.get(QStringLiteral("support_email"), QStringLiteral("support@selvarinex.co.ke"));
  c.supportPhone = overrides.get(QStringLiteral("support_phone"), QStringLiteral("+254 700 123 456"));
  c.posPaymentRef = overrides.get(QStringLiteral("pos_payment_ref"), QStringLiteral("5d0c7a4e-2f31-4b8e-9a6d-1c3e5f7a9b20"));
  c.purchasePaymentRef = overrides.get(QStringLiteral("purchase_payment_ref"), QStringLiteral("cash_6b1e9d4c2a70"));
  c.version = overrides.get(QStringLiteral("version"), QStringLiteral(SELVARINEX_VERSION));
  // Trimmed so that spaces or a line break around the key in an override do not become part of it.
  c.installerPublicKey = overrides.get(QStringLiteral("installer_public_key"), QString()).trimmed();
  return c;
}

QString AppConfig::overridesFile() {
  return QDir(platform::preferencesDirectory()).filePath(QStringLiteral("selvarinex.ini"));
}

const AppConfig& AppConfig::instance() {
  // A function-local static is initialised once even when threads race for it. Later edits to the
  // file or the environment have no effect until the application restarts.
  static const AppConfig config = load(overridesFile(), QProcessEnvironment::systemEnvironment());
  return config;
}
