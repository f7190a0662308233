/*
 * Starts the installer by the platform's own means without waiting, so true does not mean it was
 * installed.
 */
#include "app/modules/app/service/installer_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

bool SystemInstallerLauncher::launch(const QString& path) {
#ifdef Q_OS_WIN
  return QProcess::startDetached(path, {});
#else
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}
