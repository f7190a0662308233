/*
 * Checks that the theme mode survives a restart by running the settings service against the
 * process-wide store, opened on a new folder before each test. Switching goes from the service's
 * state to the stored number, and a new container reads it back.
 */
#include "app/modules/local_storage/storage.h"
#include "app/modules/settings/service/settings_service.h"
#include "platform/provider.h"
#include "platform/testing/await_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ThemeModeTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override { LocalStorage::instance().openAt(dir.path()); }
  NoSQLDb& store() { return LocalStorage::instance().nosql(); }
};

TEST_F(ThemeModeTest, SwitchingStoresTheModeAndARestartKeepsIt) {
  {
    // This block is the first run: the container and its service are gone before the store is
    // reopened.
    ProviderContainer container;
    auto settings = container.read(settingsServiceProvider);
    EXPECT_EQ(settings->state().themeMode, ThemeMode::light);
    int told = 0;
    QObject watcher;
    container.watch(settingsServiceProvider, &watcher, [&] { ++told; });
    settings->switchTheme();
    EXPECT_EQ(settings->state().themeMode, ThemeMode::dark);
    EXPECT_EQ(store().themeMode(), 1);
    EXPECT_EQ(told, 1);
  }
  LocalStorage::instance().openAt(dir.path());  // a restart
  ProviderContainer restarted;
  auto settings = restarted.read(settingsServiceProvider);
  EXPECT_EQ(settings->state().themeMode, ThemeMode::dark);
  settings->switchTheme();
  EXPECT_EQ(settings->state().themeMode, ThemeMode::light);
  EXPECT_EQ(store().themeMode(), 2);
}

TEST_F(ThemeModeTest, AnyStoredValueButOneIsLight) {
  // Of these, only 1 means dark; 3 and 0 give light just as 2 does.
  const std::pair<int, ThemeMode> cases[] = {{1, ThemeMode::dark}, {2, ThemeMode::light}, {3, ThemeMode::light}, {0, ThemeMode::light}};
  for (const auto& [stored, mode] : cases) {
    platform::testing::awaitTask(store().updateThemeMode(stored));
    EXPECT_EQ(Settings::initial(store()).themeMode, mode) << stored;
  }
}

}  // namespace
