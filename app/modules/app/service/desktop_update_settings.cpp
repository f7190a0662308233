/*
 * Fills the update settings from AppConfig, choosing the installer name at compile time and the
 * cache root at run time.
 */
#include "app/modules/app/service/desktop_update_settings.h"

#include "configuration/src/environment.h"

#include <QDir>
#include <QStandardPaths>

DesktopUpdateSettings DesktopUpdateSettings::fromAppConfig() {
  const AppConfig& config = AppConfig::instance();
  const QString home = qEnvironmentVariable("SELVARINEX_HOME");
  // With SELVARINEX_HOME set to /data, downloads go under /data/cache/updates; unset or empty,
  // they go to "updates" in the system's cache folder.
  const QString cache =
      home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : QDir(home).filePath(QStringLiteral("cache"));
  return DesktopUpdateSettings{
      .filesFolder = config.updateFilesFolder,
      .installedVersion = config.version,
#ifdef Q_OS_WIN
      .installerName = QStringLiteral("app.exe"),
#else
      .installerName = QStringLiteral("app.deb"),
#endif
      .publicKey = config.installerPublicKey,
      .cacheFolder = QDir(cache).filePath(QStringLiteral("updates")),
  };
}
