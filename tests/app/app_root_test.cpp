/*
 * Builds the App over a provider scope and checks its theme, its locale and its first-paint
 * signal. Local storage is one instance for the process, so SetUp() opens it in a fresh directory
 * before an App exists; the theme is then read back from the global QApplication.
 */
#include "app/app_root.h"
#include "app/modules/local_storage/storage.h"
#include "app/modules/settings/service/settings_service.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/provider.h"
#include "platform/testing/await_task.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AppRootTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override { LocalStorage::instance().openAt(dir.path()); }
};

TEST_F(AppRootTest, StartsWithTheStoredModeAndFollowsASwitchWithoutRestart) {
  // Stored before App is built, because the mode is expected to apply from the start; 1 is the
  // dark one.
  platform::testing::awaitTask(LocalStorage::instance().nosql().updateThemeMode(1));
  ProviderScope scope;
  App root(scope.container());
  EXPECT_TRUE(isDarkMode());
  EXPECT_EQ(qApp->styleSheet(), AppTheme::darkTheme().styleSheet);

  scope.container().read(settingsServiceProvider)->switchTheme();
  EXPECT_FALSE(isDarkMode());
  EXPECT_EQ(qApp->styleSheet(), AppTheme::lightTheme().styleSheet);
  EXPECT_EQ(qApp->palette().color(QPalette::Window), AppTheme::lightTheme().palette.color(QPalette::Window));
}

TEST_F(AppRootTest, TellsWhenTheFirstFrameIsPaintedAndTheLocaleIsUsEnglish) {
  ProviderScope scope;
  App root(scope.container());
  EXPECT_EQ(root.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
  QSignalSpy painted(&root, &App::firstFramePainted);
  root.show();
  EXPECT_TRUE(painted.wait(5000));
  EXPECT_EQ(painted.count(), 1);
  // Asks for another paint, which must not emit the signal a second time.
  root.update();
  QCoreApplication::processEvents();
  EXPECT_EQ(painted.count(), 1);
}

}  // namespace
