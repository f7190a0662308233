// A release published with scripts/publish-release reaches a signed-in application: the installer is
// downloaded from the server's /downloads/, verified with the key the script printed, offered on the
// "Update Ready" card, and started when the window closes.

#include "app/modules/app/service/desktop_update_notifier.h"
#include "app_ui/src/sreens/update_screen/update_ready_card.h"
#include "configuration/src/environment.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Stands in for the launcher behind installerLauncherProvider, so closing the window starts no
// real installer and leaves a record to check instead.
class RecordingLauncher final : public InstallerLauncher {
 public:
  bool launch(const QString& path) override {
    // The bytes are read during the call, so the later comparison does not depend on the file
    // still being there. If it can't be opened, launchedBytes stays empty and that comparison
    // fails.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) launchedBytes = file.readAll();
    launched << path;
    return true;
  }
  QStringList launched;
  QByteArray launchedBytes;
};

class UpdateEndToEnd : public e2e::WindowEndToEndTest {
 protected:
  // The release was published into the data folder of the server, so it is removed here, also when
  // an assertion ended the test early.
  void TearDown() override { QDir(QDir(e2e::server().dataDir()).filePath("downloads")).removeRecursively(); }
};

TEST_F(UpdateEndToEnd, APublishedReleaseIsOfferedAfterItsDownloadAndStartsAtWindowClose) {
  QTemporaryDir work;
  // 24 bytes repeated 5000 times make 120000; at 32768 bytes a piece that is three full pieces and
  // a last one of 21696.
  const QByteArray installerBytes = QByteArray("!<arch>\ndebian-binary   ").repeated(5000);  // a few pieces
  QFile installer(work.filePath("selvarinex_9.9.9_amd64.deb"));
  ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
  installer.write(installerBytes);
  installer.close();

  QProcess publish;
  publish.start(QDir(qEnvironmentVariable("SELVARINEX_SOURCE_DIR")).filePath("scripts/publish-release"),
                {"--data", e2e::server().dataDir(), "--installer", installer.fileName(), "--version", "9.9.9",
                 "--key", work.filePath("release.key"), "--server", ServerProcess::binary()});
  // The output and the exit code are complete only once the script has ended. A script that can't
  // start fails here too.
  ASSERT_TRUE(publish.waitForFinished(60000));
  const QString printed = QString::fromUtf8(publish.readAllStandardOutput()).trimmed();
  ASSERT_EQ(publish.exitCode(), 0) << publish.readAllStandardError().toStdString();
  ASSERT_TRUE(printed.startsWith("SELVARINEX_INSTALLER_PUBLIC_KEY=")) << printed.toStdString();
  // Takes everything after the first '=', so a key that itself ends in '=' stays whole: "NAME=ab="
  // gives "ab=".
  const QString publicKey = printed.section('=', 1);

  auto launcher = std::make_shared<RecordingLauncher>();
  // Both overrides are in place before the sign-in, ahead of the card the test waits for.
  container().overrideWithValue(installerLauncherProvider, std::static_pointer_cast<InstallerLauncher>(launcher));
  container().overrideWithValue(desktopUpdateSettingsProvider,
                                std::make_shared<DesktopUpdateSettings>(DesktopUpdateSettings{
                                    .filesFolder = AppConfig::instance().updateFilesFolder,
                                    .installedVersion = AppConfig::instance().version,
                                    .installerName = "app.deb",
                                    .publicKey = publicKey,
                                    .cacheFolder = work.filePath("cache"),
                                    .pieceBytes = 32 * 1024}));
  signInAs("owner@uzima.example");

  auto* card = visible<UpdateReadyCard>("UpdateReadyCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->findChild<QLabel*>("UpdateReadyVersion")->text(), "Version 9.9.9 is now ready to be installed!");
  e2e::keepPictures(&window_, "update-ready-card");

  window_.close();
  // Checked without waiting: the launch has to happen within close() itself.
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launchedBytes, installerBytes);
}

}  // namespace
