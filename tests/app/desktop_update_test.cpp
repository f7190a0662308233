// The update prompt: which published versions bring the card, which installers are never offered,
// "Later", and the installer started when the window closes.

#include "app/modules/app/service/desktop_update_notifier.h"
#include "app/modules/app/view/desktop_update_prompt.h"
#include "app_ui/src/sreens/update_screen/update_ready_card.h"
#include "platform/testing/await_task.h"
#include "tests/app/fake_update_host.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace update_testing;

// Takes the place of starting a real installer: it notes the path and reports success, so tests
// can count the launches.
class RecordingLauncher final : public InstallerLauncher {
 public:
  bool launch(const QString& path) override {
    launched.append(path);
    return true;
  }
  QStringList launched;
};

// Sets up a fake host, a transport and a recording launcher, and puts the last two into the
// container before anything reads a service from it. Since scope is declared last, it is destroyed
// first, while the launcher, transport, host and cache folder still exist.
class DesktopUpdateTest : public ::testing::Test {
 protected:
  DesktopUpdateTest() {
    host.serveThrough(*http);
    container().overrideWithValue(httpTransportProvider, std::static_pointer_cast<platform::HttpTransport>(http));
    container().overrideWithValue(installerLauncherProvider, std::static_pointer_cast<InstallerLauncher>(launcher));
  }

  ProviderContainer& container() { return scope.container(); }

  // Version 1.0.5 counts as installed, so 1.0.6 is an update. With pieces of 4 bytes the 24-byte
  // installer spans six of them. An empty cacheFolder means the fixture's own temporary folder.
  DesktopUpdateSettings settings(const QString& publicKey, const QString& cacheFolder = {}) const {
    return {.filesFolder = kFolder,
            .installedVersion = QStringLiteral("1.0.5"),
            .installerName = QStringLiteral("app.deb"),
            .publicKey = publicKey,
            .cacheFolder = cacheFolder.isEmpty() ? cache.path() : cacheFolder,
            .pieceBytes = 4};
  }
  // A service of its own over `transport`, caching into `folder`, its check run to the end.
  std::shared_ptr<DesktopUpdateNotifier> checkedOver(std::shared_ptr<platform::FakeHttpTransport> transport,
                                                     const QString& publicKey, const QString& folder) {
    // Goes around the container but shares the fixture's launcher, so whatever this service starts
    // shows up in the same list.
    auto service = std::make_shared<DesktopUpdateNotifier>(std::move(transport), settings(publicKey, folder), launcher);
    service->start();
    platform::testing::drainEvents();
    return service;
  }
  // The service as the shell gets it, its check run to the end.
  std::shared_ptr<DesktopUpdateNotifier> checked(const QString& publicKey) {
    // The settings must be in place before the read, so that the service is made with this key.
    container().overrideWithValue(desktopUpdateSettingsProvider, std::make_shared<DesktopUpdateSettings>(settings(publicKey)));
    auto service = container().read(desktopUpdateServiceProvider);
    service->start();
    platform::testing::drainEvents();
    return service;
  }
  QString cachedInstaller(const QString& version) const { return QDir(cache.path()).filePath(version + "/app.deb"); }
  bool installerRequested() const {
    for (const auto& request : http->requests())
      if (request.url.path().endsWith("/app.deb")) return true;
    return false;
  }

  const QByteArray installer = QByteArrayLiteral("installer bytes of 1.0.6");
  const KeyPair key = KeyPair::make();
  QTemporaryDir cache;
  FakeUpdateHost host;
  std::shared_ptr<platform::FakeHttpTransport> http = std::make_shared<platform::FakeHttpTransport>();
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  ProviderScope scope;
};

TEST_F(DesktopUpdateTest, OnlyANewerPublishedVersionIsDownloadedAndOffered) {
  struct Case {
    const char* published;
    bool offered;
  };
  // The line break after 1.0.6 is ignored, the pre-release 1.1.0-rc1 counts as newer, and a bare 2
  // beats 1.0.5. The installed version itself, an older one and an error page instead of a version
  // offer nothing.
  const Case cases[] = {{"1.0.5", false}, {"1.0.6\n", true}, {"1.1.0-rc1", true}, {"2", true},
                        {"<html>not found</html>", false}, {"1.0.4", false}};
  for (const Case& c : cases) {
    auto http = std::make_shared<platform::FakeHttpTransport>();
    FakeUpdateHost host;
    host.publish(QString::fromUtf8(c.published), installer, key);
    host.serveThrough(*http);
    QTemporaryDir folder;
    auto service = checkedOver(http, key.publicKey, folder.path());

    EXPECT_EQ(service->state().showsCard(), c.offered) << c.published;
    // The version file alone costs one request; any further request means a download began.
    EXPECT_EQ(http->requests().size() > 1, c.offered) << c.published << ": nothing is downloaded for it";
    // The version is asked for without any header, so no sign-in token leaves with it.
    EXPECT_TRUE(http->requests().at(0).headers.isEmpty());
    if (c.offered) {
      EXPECT_EQ(service->state().latestVersion, QString::fromUtf8(c.published).trimmed());
      QFile kept(service->state().installerPath);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), installer);
    }
  }
}

TEST_F(DesktopUpdateTest, AnInstallerThatDoesNotVerifyIsNeverOffered) {
  const KeyPair stranger = KeyPair::make();
  struct Case {
    const char* what;
    std::function<void(FakeUpdateHost&)> publish;
    QString publicKey;
    bool keptInCache;  // a download that failed its check is deleted; one waiting for a signature is kept
  };
  // Each case spoils one thing in an otherwise valid setup. The extra ! breaks the signature over
  // the original bytes, a foreign key signs the right bytes, and a signature one byte short fails
  // as well. Only the missing signature keeps the download, as nothing has yet been found wrong
  // with it.
  const std::vector<Case> cases{
      {"tampered installer", [&](FakeUpdateHost& h) { h.files["app.deb"] = installer + "!"; }, key.publicKey, false},
      {"missing signature", [](FakeUpdateHost& h) { h.files.remove("app.deb.sig"); }, key.publicKey, true},
      {"signed by another key", [&](FakeUpdateHost& h) { h.files["app.deb.sig"] = stranger.sign(installer); }, key.publicKey, false},
      {"signature cut short", [](FakeUpdateHost& h) { h.files["app.deb.sig"].chop(1); }, key.publicKey, false},
      {"no key set", [](FakeUpdateHost&) {}, QString(), false},
  };
  for (const Case& c : cases) {
    auto http = std::make_shared<platform::FakeHttpTransport>();
    FakeUpdateHost host;
    host.publish(QStringLiteral("1.0.6"), installer, key);
    // Spoiling has to follow publish, which would otherwise write the good files back.
    c.publish(host);
    host.serveThrough(*http);
    QTemporaryDir folder;
    auto service = checkedOver(http, c.publicKey, folder.path());

    EXPECT_FALSE(service->state().showsCard()) << c.what;
    EXPECT_EQ(service->state().status, DesktopUpdateStatus::failed) << c.what;
    EXPECT_EQ(QFile::exists(QDir(folder.path()).filePath("1.0.6/app.deb")), c.keptInCache) << c.what;
    // Closing after a failed check must start nothing either; the shared launcher is looked at
    // once, after all cases.
    service->launchAtClose();
  }
  EXPECT_TRUE(launcher->launched.isEmpty());
}

TEST_F(DesktopUpdateTest, ResumesTheDownloadAnEarlierRunLeftAndKeepsOnlyTheAnnouncedSize) {
  host.publish(QStringLiteral("1.0.6"), installer, key);
  QDir().mkpath(QDir(cache.path()).filePath("1.0.6"));
  // Plays an interrupted run: the first 10 of 24 bytes in a .part file beside the final path,
  // closed so that they are on disk before the service looks.
  QFile part(cachedInstaller("1.0.6") + ".part");
  ASSERT_TRUE(part.open(QIODevice::WriteOnly));
  part.write(installer.left(10));
  part.close();

  auto service = checked(key.publicKey);
  ASSERT_TRUE(service->state().showsCard());
  // Checked before first(), which needs a non-empty list. Range ends are inclusive, so a 4-byte
  // piece from offset 10 ends at 10 + 4 - 1 = 13.
  ASSERT_FALSE(host.ranges.isEmpty());
  EXPECT_EQ(host.ranges.first(), "bytes=10-13");  // pieces of 4 bytes from where the last run stopped
  EXPECT_FALSE(QFile::exists(cachedInstaller("1.0.6") + ".part"));

  // A host whose pieces do not add up to what it announced: the partial file is never put in place.
  auto liar = std::make_shared<platform::FakeHttpTransport>();
  // Answers every installer request with the same 4 bytes while claiming a total of 1000, whatever
  // range was asked for, and has no signature file. Cutting off the folder prefix leaves the plain
  // file name to compare.
  liar->setResponder([&](const platform::HttpRequest& request) -> std::optional<platform::HttpResponse> {
    const QString name = request.url.toString().mid(kFolder.size());
    if (name == "desktopversion") return platform::HttpResponse(200, "1.0.7");
    if (name == "app.deb")
      return platform::HttpResponse(206, "abcd", {{"Content-Range", "bytes 0-3/1000"}, {"Content-Length", "4"}});
    return platform::HttpResponse(404);
  });
  QTemporaryDir folder;
  auto second = checkedOver(liar, key.publicKey, folder.path());
  EXPECT_EQ(second->state().status, DesktopUpdateStatus::failed);
  EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("1.0.7/app.deb")));
}

TEST_F(DesktopUpdateTest, UnreachableHostShowsNothing) {
  // Set before the prompt exists, because nothing here calls start(): the prompt itself gets the
  // check going.
  host.unreachable = true;
  container().overrideWithValue(desktopUpdateSettingsProvider, std::make_shared<DesktopUpdateSettings>(settings(key.publicKey)));
  QWidget shell;
  shell.resize(900, 600);
  auto* prompt = new DesktopUpdatePrompt(container(), &shell);
  shell.show();
  platform::testing::drainEvents();
  EXPECT_EQ(container().read(desktopUpdateServiceProvider)->state().status, DesktopUpdateStatus::failed);
  EXPECT_FALSE(prompt->isVisible());
  EXPECT_EQ(prompt->card(), nullptr);
}

TEST_F(DesktopUpdateTest, TheCardReadsTheVersionsAndLaterHidesItForTheRun) {
  host.publish(QStringLiteral("1.0.6"), installer, key);
  container().overrideWithValue(desktopUpdateSettingsProvider, std::make_shared<DesktopUpdateSettings>(settings(key.publicKey)));
  QWidget shell;
  shell.resize(900, 600);
  auto* prompt = new DesktopUpdatePrompt(container(), &shell);
  shell.show();
  platform::testing::drainEvents();

  ASSERT_TRUE(prompt->isVisible());
  ASSERT_NE(prompt->card(), nullptr);
  EXPECT_EQ(prompt->card()->findChild<QLabel*>("UpdateReadyVersion")->text(), "Version 1.0.6 is now ready to be installed!");
  EXPECT_EQ(prompt->card()->findChild<QLabel*>("UpdateReadyRunning")->text(), "You are currently running version 1.0.5.");
  // QRect's right() is left + width - 1, so the last column of the 900-wide shell is 899; the
  // prompt ends margin pixels in from there, and likewise at the bottom.
  EXPECT_EQ(prompt->geometry().right(), shell.width() - 1 - DesktopUpdatePrompt::margin);
  EXPECT_EQ(prompt->geometry().bottom(), shell.height() - 1 - DesktopUpdatePrompt::margin);

  QTest::mouseClick(prompt->card()->findChild<QPushButton*>("UpdateLaterButton"), Qt::LeftButton);
  EXPECT_FALSE(prompt->isVisible());
  // A shell built again later in the run (sign-in, branch switch) neither downloads again nor shows it.
  const auto requestsBefore = http->requests().size();
  QWidget rebuilt;
  auto* again = new DesktopUpdatePrompt(container(), &rebuilt);
  rebuilt.show();
  platform::testing::drainEvents();
  EXPECT_FALSE(again->isVisible());
  // The choice lives in the container's service and not in the widget, so a second prompt finds it
  // already made.
  EXPECT_EQ(http->requests().size(), requestsBefore);
  EXPECT_TRUE(launcher->launched.isEmpty());
}

TEST_F(DesktopUpdateTest, InstallNowOrClosingTheWindowStartsTheVerifiedInstallerOnce) {
  host.publish(QStringLiteral("1.0.6"), installer, key);
  container().overrideWithValue(desktopUpdateSettingsProvider, std::make_shared<DesktopUpdateSettings>(settings(key.publicKey)));

  {  // closing the window with an installer ready starts it first
    QWidget window;
    window.resize(900, 600);
    // The prompt sits two levels deep, so it has to notice the top-level window closing, not
    // merely its own parent.
    auto* shell = new QWidget(&window);
    new DesktopUpdatePrompt(container(), shell);
    window.show();
    platform::testing::drainEvents();
    ASSERT_TRUE(container().read(desktopUpdateServiceProvider)->state().showsCard());
    EXPECT_TRUE(launcher->launched.isEmpty());
    window.close();
    EXPECT_EQ(launcher->launched, QStringList{cachedInstaller("1.0.6")});
    EXPECT_FALSE(window.isVisible());
  }

  {  // "Install Now", then a close: started once
    QTemporaryDir folder;
    // A separate service with an empty folder downloads the installer afresh; clearing the list
    // drops the launch recorded by the block above.
    auto service = checkedOver(http, key.publicKey, folder.path());
    launcher->launched.clear();
    // Replaced on disk after the check: refused at the last moment.
    const QString path = service->state().installerPath;
    QFile::remove(path);
    QFile swapped(path);
    ASSERT_TRUE(swapped.open(QIODevice::WriteOnly));
    swapped.write("something else");
    // Closing writes the swapped bytes out, so installNow meets them and not an empty file.
    swapped.close();
    EXPECT_FALSE(service->installNow());
    EXPECT_TRUE(launcher->launched.isEmpty());

    // A new check recovers from the refusal: it ends with a verified installer on offer again.
    service->start();
    platform::testing::drainEvents();
    ASSERT_TRUE(service->state().showsCard());
    EXPECT_TRUE(service->installNow());
    EXPECT_FALSE(service->state().showsCard());
    // The installer was already started, so closing must not start it a second time.
    service->launchAtClose();
    EXPECT_EQ(launcher->launched.size(), 1);
  }
}

}  // namespace
