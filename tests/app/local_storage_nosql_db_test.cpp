/*
 * Checks how the session store keeps the user, the user settings, the branch and the theme mode in
 * a preferences file. Each fixture test gets its own temporary folder; it writes through the
 * store's update tasks or plants raw text through the preferences object behind it, then reads
 * back through the store or looks at the file's bytes. StoreLog records what was logged, so a
 * quiet miss can be told from damage. The last test covers the process-wide LocalStorage.
 */
#include "app/modules/local_storage/nosql_db.h"
#include "app/modules/local_storage/storage.h"
#include "local_storage_log_capture.h"
#include "platform/testing/await_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::testing::awaitTask;

namespace {

SelvarinexUser sampleUser(const QString& password = "S3cret-Pass!") {
  return SelvarinexUser{7, "amina@dawa.co.ke", password, "Amina", "Otieno", "0712345678", true, std::nullopt};
}

class NoSQLDbTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  platform::Preferences* prefs = nullptr;  // owned by db; used to plant raw values
  // Must come after prefs: open() sets prefs, and a later nullptr initializer would wipe that out.
  std::unique_ptr<NoSQLDb> db = open(dir.path());

  // Each call points prefs at the newest store, so prefs and fileBytes() follow that one and must
  // not be used once it is destroyed.
  std::unique_ptr<NoSQLDb> open(const QString& path) {
    auto preferences = std::make_unique<platform::Preferences>(path);
    prefs = preferences.get();
    return std::make_unique<NoSQLDb>(std::move(preferences), platform::SecretProtector(path));
  }
  // An unreadable file gives empty bytes, which would satisfy any "does not contain" check; the
  // tests therefore first look for something that must be there.
  QByteArray fileBytes() const {
    QFile file(prefs->filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(NoSQLDbTest, KeysCarryEnvironmentAndVersion) {
  EXPECT_EQ(NoSQLDb::authKey(), "authkey-Prod-V002");
  EXPECT_EQ(NoSQLDb::userSettingsKey(), "usersettingskey-Prod-V002");
  EXPECT_EQ(NoSQLDb::branchAndBusinessKey(), "branchandbusinesskey-Prod-V002");
  EXPECT_EQ(NoSQLDb::themeModeKey(), "thememodekey-Prod-V002");
}

// "{}" and "abc" are present but too short to count as a record, so they read like a missing one,
// without a warning. With nothing stored the theme mode is 2.
TEST_F(NoSQLDbTest, MissingOrShortTextsReadAsNoneQuietly) {
  StoreLog log;
  EXPECT_EQ(db->user(), std::nullopt);
  EXPECT_EQ(db->themeMode(), 2);
  prefs->setValue(NoSQLDb::authKey(), "{}");
  prefs->setValue(NoSQLDb::userSettingsKey(), "abc");
  EXPECT_EQ(db->user(), std::nullopt);
  EXPECT_EQ(db->userSettings(), std::nullopt);
  EXPECT_EQ(db->branch(), std::nullopt);
  EXPECT_TRUE(log.warnings.isEmpty());
}

TEST_F(NoSQLDbTest, DamagedRecordsReadAsNoneWithAWarning) {
  struct Case {
    QString key, text;
    std::function<bool(const NoSQLDb&)> readsNone;
  };
  // The texts fail in different ways: no JSON, a phone given as a number, an unusable sealed
  // password, a number among the roles, an id given as text, a theme that is no number.
  const Case cases[] = {
      {NoSQLDb::authKey(), "not json at all", [](const NoSQLDb& d) { return !d.user(); }},
      {NoSQLDb::authKey(), R"({"user_id": 7, "email": "a@b.co", "password": "pw", "first_name": "A",
          "last_name": "B", "phone": 712345678})", [](const NoSQLDb& d) { return !d.user(); }},
      {NoSQLDb::authKey(), R"({"user_id": 7, "password_sealed": "sbx1:AAAA"})", [](const NoSQLDb& d) { return !d.user(); }},
      {NoSQLDb::userSettingsKey(), R"({"roles": ["ALL", 1]})", [](const NoSQLDb& d) { return !d.userSettings(); }},
      {NoSQLDb::branchAndBusinessKey(), R"({"id": "3"})", [](const NoSQLDb& d) { return !d.branch(); }},
      {NoSQLDb::themeModeKey(), "dark", [](const NoSQLDb& d) { return d.themeMode() == 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    StoreLog log;
    prefs->setValue(c.key, c.text);
    EXPECT_TRUE(c.readsNone(*db));
    EXPECT_EQ(log.warnings.size(), 1);
  }
}

TEST_F(NoSQLDbTest, UnusableUsersReadAsNone) {
  awaitTask(db->updateUser(sampleUser("")));
  EXPECT_EQ(db->user(), std::nullopt);
  auto shortMail = sampleUser();
  shortMail.email = "ab";
  awaitTask(db->updateUser(shortMail));
  EXPECT_EQ(db->user(), std::nullopt);
}

TEST_F(NoSQLDbTest, WritesReadBackAndLogTheirResult) {
  StoreLog log;
  const auto settings = UserSettings::fromJson(Json::parse(R"({"roles": ["MANAGE"], "user_type": "PHARMACY"})"));
  const auto branch = Branch::fromJson(Json::parse(
      R"({"id": 3, "name": "Westlands", "latitude": "-1.28", "longitude": "36.8", "business": {"id": 1, "name": "Dawa"}})"));
  EXPECT_TRUE(awaitTask(db->updateUser(sampleUser())));
  EXPECT_TRUE(awaitTask(db->updateUserSettings(settings)));
  EXPECT_TRUE(awaitTask(db->updateBranchAndBusiness(branch)));
  EXPECT_TRUE(awaitTask(db->updateThemeMode(1)));
  EXPECT_EQ(log.info, QStringList({"Updating auth details result = true", "Updating user settings result = true",
                                   "Updating user branch and business result = true", "The updated status true"}));
  // Opened while db is still alive, so the values must be visible without closing db first.
  const auto reopened = open(dir.path());
  EXPECT_EQ(reopened->user(), sampleUser());
  EXPECT_EQ(reopened->userSettings(), settings);
  EXPECT_EQ(reopened->branch(), branch);
  EXPECT_EQ(reopened->branch()->latitude, -1.28);
  EXPECT_EQ(reopened->themeMode(), 1);
}

TEST_F(NoSQLDbTest, ARefusedWriteLogsFalse) {
  QTemporaryDir broken;
  // A folder sitting where the preferences file belongs makes the write fail, while opening the
  // store still succeeds.
  QDir(broken.path()).mkdir("preferences.ini");
  const auto brokenDb = open(broken.path());
  StoreLog log;
  EXPECT_FALSE(awaitTask(brokenDb->updateThemeMode(1)));
  EXPECT_FALSE(awaitTask(brokenDb->updateUserSettings(UserSettings{})));
  EXPECT_EQ(log.info, QStringList({"The updated status false", "Updating user settings result = false"}));
}

TEST_F(NoSQLDbTest, DeleteUserKeepsTheThemeMode) {
  awaitTask(db->updateUser(sampleUser()));
  awaitTask(db->updateUserSettings(UserSettings{}));
  awaitTask(db->updateBranchAndBusiness(Branch{}));
  // 1 rather than the default 2, so a kept mode can be told from a reset one.
  awaitTask(db->updateThemeMode(1));
  StoreLog log;
  awaitTask(db->deleteUser());
  EXPECT_EQ(db->user(), std::nullopt);
  EXPECT_EQ(db->userSettings(), std::nullopt);
  EXPECT_EQ(db->branch(), std::nullopt);
  EXPECT_EQ(db->themeMode(), 1);
  EXPECT_EQ(log.warnings, QStringList({"User deleted"}));
}

TEST_F(NoSQLDbTest, PasswordNeverPlainInThePreferencesFile) {
  awaitTask(db->updateUser(sampleUser()));
  const QByteArray bytes = fileBytes();
  EXPECT_TRUE(bytes.contains("amina@dawa.co.ke"));
  EXPECT_FALSE(bytes.contains("S3cret"));
  // The record is JSON inside a quoted value, so its quotes are stored with backslashes; the
  // closing quote keeps password_sealed from matching.
  EXPECT_FALSE(bytes.contains("\\\"password\\\""));
  EXPECT_EQ(db->user()->password, "S3cret-Pass!");
}

TEST_F(NoSQLDbTest, PlainPasswordFromAnOlderBuildIsReadThenSealedOnUpdate) {
  auto legacy = sampleUser("legacy-pw-1");
  prefs->setValue(NoSQLDb::authKey(), legacy.toString());
  ASSERT_TRUE(fileBytes().contains("legacy-pw-1"));
  const auto read = db->user();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->password, "legacy-pw-1");
  awaitTask(db->updateUser(*read));
  EXPECT_FALSE(fileBytes().contains("legacy-pw-1"));
  EXPECT_EQ(open(dir.path())->user(), legacy);
}

TEST_F(NoSQLDbTest, ALostKeyFileMeansSigningInAgain) {
  awaitTask(db->updateUser(sampleUser()));
  // db stays open, so its next read must notice that the key is gone instead of using one it
  // remembers.
  QFile::remove(platform::SecretProtector(dir.path()).keyFilePath());
  StoreLog log;
  EXPECT_EQ(db->user(), std::nullopt);
  EXPECT_EQ(log.warnings.size(), 1);
}

TEST(LocalStorage, OpensOnceInThePreferencesFolder) {
  QTemporaryDir dir;
  auto& storage = LocalStorage::instance();
  // The instance is shared by the process, so an earlier test may already have opened it; the
  // first-start checks then do not apply.
  if (!storage.isInitialized()) {
    EXPECT_THROW(storage.nosql(), std::logic_error);
    const QByteArray old = qgetenv("SELVARINEX_HOME");
    qputenv("SELVARINEX_HOME", dir.path().toUtf8());
    awaitTask(storage.initialize());
    // A null result means the variable was unset, which differs from set but empty. The directory
    // checked below was fixed during initialize() and survives this.
    if (old.isNull()) qunsetenv("SELVARINEX_HOME");
    else qputenv("SELVARINEX_HOME", old);
    EXPECT_EQ(storage.nosql().preferences().directory(), QDir(dir.path()).absolutePath());
  }
  EXPECT_THROW(storage.initialize(), std::logic_error);
  storage.openAt(dir.path());
  EXPECT_EQ(storage.nosql().themeMode(), 2);
}

}  // namespace
