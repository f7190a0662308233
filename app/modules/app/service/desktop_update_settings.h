#pragma once
// What the update prompt needs to know: where the update files are published, the version running
// now, the installer's name on this platform, the key installers must be signed with, and where
// downloads are kept.
#include "platform/provider.h"

#include <QString>

struct DesktopUpdateSettings {
  QString filesFolder;       // ends in "/"; "desktopversion" and the installer follow
  QString installedVersion;  // "1.0.5"
  QString installerName;     // "app.exe" on Windows, "app.deb" elsewhere
  QString publicKey;         // base64 Ed25519; empty: no installer is ever offered
  QString cacheFolder;       // downloads go to <cacheFolder>/<version>/
  qint64 pieceBytes = 4 * 1024 * 1024;

  // From the application's settings; the cache under SELVARINEX_HOME when that is set.
  static DesktopUpdateSettings fromAppConfig();
};

inline const Provider<DesktopUpdateSettings> desktopUpdateSettingsProvider{
    "desktopUpdateSettingsProvider",
    [](Ref&) { return std::make_shared<DesktopUpdateSettings>(DesktopUpdateSettings::fromAppConfig()); }};
