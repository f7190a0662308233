#pragma once
// The desktop update prompt's service: asks the file host for the latest version, downloads a newer
// installer in the background (resuming a download an earlier run left unfinished), and offers it only
// once its signature verifies against the configured public key. Lives for the whole process, so a
// rebuilt shell neither downloads again nor brings back a card the user put off with "Later".
#include "app/modules/app/service/desktop_update_settings.h"
#include "app/modules/app/service/installer_launcher.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

enum class DesktopUpdateStatus {
  idle,            // not checked yet
  checking,        // asking for the version, downloading or verifying: nothing shown
  upToDate,        // the published version is not newer (or is not a version)
  readyToInstall,  // a verified installer is in the cache
  installing,      // the installer was started
  failed,          // no answer, a failed download, a missing or wrong signature, no key: nothing shown
};

struct DesktopUpdateState {
  DesktopUpdateStatus status = DesktopUpdateStatus::idle;
  QString latestVersion;  // the published text, trimmed
  QString installerPath;  // the verified installer, when ready
  bool dismissed = false; // "Later": no card for the rest of the run

  bool showsCard() const { return status == DesktopUpdateStatus::readyToInstall && !dismissed; }
  DesktopUpdateState copyWith(std::optional<DesktopUpdateStatus> status, std::optional<QString> latestVersion = {},
                              std::optional<QString> installerPath = {}, std::optional<bool> dismissed = {}) const;
};

class DesktopUpdateNotifier : public Notifier<DesktopUpdateState> {
  Q_OBJECT
 public:
  DesktopUpdateNotifier(std::shared_ptr<platform::HttpTransport> http, DesktopUpdateSettings settings,
                        std::shared_ptr<InstallerLauncher> launcher);

  const DesktopUpdateSettings& settings() const { return settings_; }

  // Checks in the background, unless a check is under way or its result stands (an installer ready
  // or started); after a failure or an up-to-date answer the next shell checks again.
  void start();
  // The check itself: GET "desktopversion", then download, fetch the signature and verify.
  QCoro::Task<> checkForUpdate();

  // "Later": hides the card for the rest of the run (the installer still starts at window close).
  void later();
  // "Install Now": verifies the installer again and starts it; false when it could not be started.
  bool installNow();
  // The main window is closing: starts a ready installer that has not been started yet.
  void launchAtClose();

 private:
  void fail(const QString& reason);
  bool verified(const QString& path) const;

  std::shared_ptr<platform::HttpTransport> http_;
  DesktopUpdateSettings settings_;
  std::shared_ptr<InstallerLauncher> launcher_;
  QByteArray signature_;  // of the ready installer
};

inline const Provider<DesktopUpdateNotifier> desktopUpdateServiceProvider{
    "desktopUpdateServiceProvider", [](Ref& ref) {
      return std::make_shared<DesktopUpdateNotifier>(ref.read(httpTransportProvider), *ref.read(desktopUpdateSettingsProvider),
                                                     ref.read(installerLauncherProvider));
    }};
