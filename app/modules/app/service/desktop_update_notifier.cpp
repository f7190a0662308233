/*
 * Runs the update check as one background coroutine and keeps its progress in the notifier's
 * state. start() bars a second run and launches checkForUpdate(), which compares versions, fills
 * the cache folder, fetches the signature and reaches readyToInstall only after verified() passes.
 * Installing, by request or at window close, requires that state and verifies the file again with
 * the signature the check stored. Failures inside the check go through fail(), which also clears
 * the installer path.
 */
#include "app/modules/app/service/desktop_update_notifier.h"

#include "platform/async_value.h"
#include "platform/file_signature.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/resumable_download.h"
#include "platform/semver.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDesktopUpdate, "DesktopUpdate")

DesktopUpdateState DesktopUpdateState::copyWith(std::optional<DesktopUpdateStatus> status_,
                                                std::optional<QString> latestVersion_,
                                                std::optional<QString> installerPath_,
                                                std::optional<bool> dismissed_) const {
  // An absent argument keeps the old value, while an empty string is a value and overwrites it;
  // fail() relies on this to clear the path.
  DesktopUpdateState next = *this;
  if (status_) next.status = *status_;
  if (latestVersion_) next.latestVersion = *latestVersion_;
  if (installerPath_) next.installerPath = *installerPath_;
  if (dismissed_) next.dismissed = *dismissed_;
  return next;
}

DesktopUpdateNotifier::DesktopUpdateNotifier(std::shared_ptr<platform::HttpTransport> http,
                                             DesktopUpdateSettings settings, std::shared_ptr<InstallerLauncher> launcher)
    : http_(std::move(http)), settings_(std::move(settings)), launcher_(std::move(launcher)) {}

void DesktopUpdateNotifier::start() {
  // Without a key no installer could ever be offered, so the host is not even asked.
  if (settings_.publicKey.isEmpty()) {
    // Only the first call gets in here: the state then becomes failed, so later calls neither log
    // nor notify again.
    if (state().status == DesktopUpdateStatus::idle) {
      qCInfo(lcDesktopUpdate) << "no installer public key is set; updates are not checked";
      setState(state().copyWith(DesktopUpdateStatus::failed));
    }
    return;
  }
  const auto status = state().status;
  if (status == DesktopUpdateStatus::checking || status == DesktopUpdateStatus::readyToInstall ||
      status == DesktopUpdateStatus::installing)
    return;
  // Set before the launch, so another start() during the check returns at the test above.
  setState(state().copyWith(DesktopUpdateStatus::checking));
  platform::launch(checkForUpdate(), "desktop update check");
}

QCoro::Task<> DesktopUpdateNotifier::checkForUpdate() {
  // The notifier may be destroyed while a request is pending, so this is tested after each
  // co_await before any member is used.
  auto self = platform::alive(this);
  // Everything the coroutine needs after a co_await, held by value.
  const std::shared_ptr<platform::HttpTransport> http = http_;
  const DesktopUpdateSettings settings = settings_;
  try {
    platform::HttpRequest versionRequest(QByteArrayLiteral("GET"), QUrl(settings.filesFolder + QStringLiteral("desktopversion")));
    const platform::HttpResponse versionAnswer = co_await http->send(std::move(versionRequest));
    if (!self) co_return;
    if (versionAnswer.status != 200) {
      fail(QStringLiteral("the update host answered %1 for desktopversion").arg(versionAnswer.status));
      co_return;
    }
    const QString published = QString::fromUtf8(versionAnswer.body).trimmed();
    const auto latest = platform::SemVer::parse(published);
    const auto installed = platform::SemVer::parse(settings.installedVersion);
    // With 1.0.5 installed, a published 1.0.5 or 1.0.4 ends here and 1.0.6 goes on. Text that does
    // not parse, on either side, also ends as upToDate.
    if (!latest || !installed || !(*latest > *installed)) {
      if (!latest) qCInfo(lcDesktopUpdate) << "the published version is not a version; nothing to offer";
      setState(state().copyWith(DesktopUpdateStatus::upToDate, published));
      co_return;
    }
    setState(state().copyWith(DesktopUpdateStatus::checking, published));
    // start() already stops on an empty key; this covers a direct call of this public coroutine,
    // which still records the published version.
    if (settings.publicKey.isEmpty()) {
      fail(QStringLiteral("version %1 is published, but no installer public key is set, so no installer is offered").arg(published));
      co_return;
    }

    // Older versions' downloads are of no use any more.
    QDir cache(settings.cacheFolder);
    // With 1.0.6 published, a cached 1.0.5 folder is removed and the 1.0.6 folder stays, so what
    // an earlier run stored there can be used.
    const QString versionFolder = latest->toString();
    for (const QString& old : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (old != versionFolder) QDir(cache.filePath(old)).removeRecursively();
    const QString installer = QDir(cache.filePath(versionFolder)).filePath(settings.installerName);
    const QUrl installerUrl(settings.filesFolder + settings.installerName);
    // An installer already in the cache skips the download, but not the signature check below.
    if (!QFile::exists(installer)) {
      platform::DownloadRequest download{installerUrl, installer, settings.pieceBytes};
      co_await platform::downloadResumable(http, std::move(download));
      if (!self) co_return;
    }

    // Fetched on each check, even for a cached installer, because the signature is held only in
    // memory.
    platform::HttpRequest signatureRequest(QByteArrayLiteral("GET"), QUrl(installerUrl.toString() + QStringLiteral(".sig")));
    const platform::HttpResponse signatureAnswer = co_await http->send(std::move(signatureRequest));
    if (!self) co_return;
    if (signatureAnswer.status != 200) {
      fail(QStringLiteral("no signature for the installer of %1 (the host answered %2)").arg(published).arg(signatureAnswer.status));
      co_return;
    }
    // Must be stored before verified() is called, which reads this member; installNow() uses it
    // again later.
    signature_ = signatureAnswer.body;
    if (!verified(installer)) {
      // Never offered, and not kept: the next check downloads it again.
      QFile::remove(installer);
      fail(QStringLiteral("the installer of %1 does not match its signature; it was deleted").arg(published));
      co_return;
    }
    // The nullopt keeps the version recorded above. The dismissed flag is kept too, so a card put
    // off earlier stays hidden.
    setState(state().copyWith(DesktopUpdateStatus::readyToInstall, std::nullopt, installer));
  } catch (...) {
    // The exception may arrive after the notifier is gone, and fail() writes to its state.
    if (!self) co_return;
    fail(platform::describeException(std::current_exception()));
  }
}

// Only the flag changes. The status stays readyToInstall, which is what lets launchAtClose() still
// start the installer.
void DesktopUpdateNotifier::later() { setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, true)); }

bool DesktopUpdateNotifier::installNow() {
  if (state().status != DesktopUpdateStatus::readyToInstall) return false;
  // Copied out first, because fail() below replaces the state and empties its path.
  const QString installer = state().installerPath;
  // Checked again right before it runs: the file sat in a user-writable folder meanwhile.
  if (!verified(installer)) {
    QFile::remove(installer);
    fail(QStringLiteral("the installer %1 changed after it was verified; it was deleted").arg(installer));
    return false;
  }
  // A refused start leaves the state at readyToInstall, so the user or the closing window can try
  // again.
  if (!launcher_->launch(installer)) {
    qCWarning(lcDesktopUpdate) << "could not start the installer" << installer;
    return false;
  }
  // Leaving readyToInstall keeps launchAtClose() from starting the installer a second time, and
  // start() from checking again.
  setState(state().copyWith(DesktopUpdateStatus::installing));
  return true;
}

void DesktopUpdateNotifier::launchAtClose() {
  if (state().status == DesktopUpdateStatus::readyToInstall) installNow();
}

void DesktopUpdateNotifier::fail(const QString& reason) {
  qCWarning(lcDesktopUpdate).noquote() << "update not offered:" << reason;
  // The path is passed as an empty string, not nullopt, because nullopt would keep the old one.
  // The published version stays.
  setState(state().copyWith(DesktopUpdateStatus::failed, std::nullopt, QString()));
}

bool DesktopUpdateNotifier::verified(const QString& path) const {
  return platform::verifyFileSignature(path, signature_, settings_.publicKey);
}
