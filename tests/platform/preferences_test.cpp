/*
 * Checks a settings store kept as preferences.ini in a chosen folder: how the folder is picked,
 * whether values outlive the object that wrote them, and how an unusable folder is reported. Each
 * test works in its own temporary directory.
 */
#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Preferences, HomeVariableChoosesTheFolder) {
  QTemporaryDir dir;
  const QByteArray old = qgetenv("SELVARINEX_HOME");
  qputenv("SELVARINEX_HOME", dir.path().toUtf8());
  EXPECT_EQ(platform::preferencesDirectory(), QDir(dir.path()).absolutePath());
  platform::Preferences prefs;
  EXPECT_EQ(prefs.filePath(), QDir(dir.path()).filePath("preferences.ini"));
  // A null value means the variable was not set before, so it is removed instead of being left
  // defined but empty.
  if (old.isNull()) qunsetenv("SELVARINEX_HOME");
  else qputenv("SELVARINEX_HOME", old);
}

TEST(Preferences, ValuesSurviveReopening) {
  QTemporaryDir dir;
  // Commas, quotes, semicolons and equals signs can carry meaning in an INI file, so they must
  // come back unaltered.
  const QString json = R"({"a": "x, y", "b": [1,2], "c": "quote \" and ; semicolon = sign"})";
  {
    platform::Preferences prefs(dir.path() + "/nested/folder");
    EXPECT_TRUE(prefs.setValue("authkey-Prod-V002", json));
    EXPECT_TRUE(prefs.setValue("thememodekey-Prod-V002", 1));
    EXPECT_TRUE(prefs.setValue("gone", "soon"));
    EXPECT_TRUE(prefs.remove("gone"));
  }
  // The writing object is gone by now, so these reads depend on what it stored.
  platform::Preferences reopened(dir.path() + "/nested/folder");
  EXPECT_EQ(reopened.text("authkey-Prod-V002"), json);
  EXPECT_EQ(reopened.value("thememodekey-Prod-V002")->toInt(), 1);
  EXPECT_FALSE(reopened.contains("gone"));
  EXPECT_EQ(reopened.text("never"), std::nullopt);
}

TEST(Preferences, AWriteTheFileRefusesReportsFalse) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("preferences.ini");  // a folder where the file should be
  platform::Preferences prefs(dir.path());
  EXPECT_FALSE(prefs.setValue("k", "v"));
}

TEST(Preferences, CanWriteTellsAnUnusableFolderBeforeAnythingIsStored) {
  QTemporaryDir dir;
  // A plain file takes the place of a parent folder that the second case would need.
  QFile blocker(dir.filePath("a-file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QDir(dir.path()).mkpath("taken/preferences.ini");
  struct Case {
    const char* what;
    QString folder;
    bool writable;
  };
  const Case cases[] = {
      {"a fresh folder", dir.filePath("fresh/nested"), true},
      {"a folder that would have to be made inside a file", dir.filePath("a-file/settings"), false},
      {"a folder where the file is a folder", dir.filePath("taken"), false},
  };
  for (const Case& c : cases) {
    platform::Preferences prefs(c.folder);
    EXPECT_EQ(prefs.canWrite(), c.writable) << c.what;
    // The check must leave no probe key behind for the next object that opens the folder.
    EXPECT_FALSE(platform::Preferences(c.folder).contains("writable-probe")) << c.what;
  }
}

}  // namespace
