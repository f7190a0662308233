/*
 * Checks how AppConfig::load merges built-in defaults, an ini file and environment variables, and
 * how it derives companion addresses from the base address. Each test hands in its own file path
 * and environment, so the settings of the machine running it play no part in what is passed. The
 * environment wins over the file, and the file over the defaults.
 */
#include "configuration/src/environment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AppConfigTest : public ::testing::Test {
 protected:
  // Must stay declared before ini, which is initialised from it. The directory is deleted with the
  // fixture, so no test sees another's file.
  QTemporaryDir dir;
  QString ini = dir.filePath("selvarinex.ini");

  // Until a test calls this, ini names a file that does not exist. QFile closes on leaving the
  // function, so the text is on disk before load reads it.
  void writeIni(const QByteArray& text) {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  static QProcessEnvironment env(std::initializer_list<std::pair<const char*, const char*>> values) {
    QProcessEnvironment e;
    for (const auto& [k, v] : values) e.insert(k, v);
    return e;
  }
};

TEST_F(AppConfigTest, DefaultsPointAtALocalServer) {
  const auto c = AppConfig::load(ini, env({}));
  EXPECT_EQ(c.baseUrl, "http://127.0.0.1:8080/api");
  EXPECT_EQ(c.messagesBaseUrl, "http://127.0.0.1:8080/message/");
  EXPECT_EQ(c.updateFilesFolder, "http://127.0.0.1:8080/downloads/");
  EXPECT_EQ(c.webOriginRoot, "http://127.0.0.1:8080/");
  EXPECT_EQ(c.marketingSite, "http://127.0.0.1:8080");
  EXPECT_EQ(c.version, "1.0.5");
  EXPECT_EQ(c.feedbackProjectId.size(), 22);
  EXPECT_EQ(c.feedbackSecret.size(), 32);
  // This value and the next but one are checked by form alone; \A and \z make the pattern cover
  // the whole text.
  EXPECT_TRUE(QRegularExpression(R"(\A[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\z)")
                  .match(c.posPaymentRef).hasMatch());
  EXPECT_TRUE(QRegularExpression(R"(\A[a-z]{4}_[0-9a-f]{12}\z)").match(c.purchasePaymentRef).hasMatch());
  EXPECT_TRUE(c.installerPublicKey.isEmpty());
}

TEST_F(AppConfigTest, FileOverridesDefaultsAndEnvironmentOverridesFile) {
  // The comma in support_phone belongs to the value, which must come back as one text and not as a
  // list. marketing_site is set here and in the environment to show which wins.
  writeIni("base_url=https://api.dawa.test/api/\nsupport_phone=0700, 0711\nmarketing_site=https://ini.test\n");
  const auto c = AppConfig::load(ini, env({{"SELVARINEX_MARKETING_SITE", "https://env.test/"},
                                           {"SELVARINEX_VERSION", "1.0.4"}}));
  EXPECT_EQ(c.baseUrl, "https://api.dawa.test/api");                   // file, trailing "/" dropped
  EXPECT_EQ(c.messagesBaseUrl, "https://api.dawa.test/message/");     // follows the base host
  EXPECT_EQ(c.advertContentHost, "https://api.dawa.test");
  EXPECT_EQ(c.supportPhone, "0700, 0711");                             // file
  EXPECT_EQ(c.marketingSite, "https://env.test");                      // environment over file
  EXPECT_EQ(c.version, "1.0.4");                                       // environment over default
  EXPECT_EQ(c.supportEmail, "support@selvarinex.co.ke");               // default
}

TEST_F(AppConfigTest, ExplicitCompanionAddressesStayPut) {
  // The upload host is cut from the base address, keeping port 9000 and dropping /api. The folder
  // set explicitly does not follow that host, but still gains its closing slash.
  const auto c = AppConfig::load(ini, env({{"SELVARINEX_BASE_URL", "http://10.0.0.5:9000/api"},
                                           {"SELVARINEX_UPDATE_FILES_FOLDER", "https://files.test/desktop"}}));
  EXPECT_EQ(c.imageUploadHost, "http://10.0.0.5:9000");
  EXPECT_EQ(c.updateFilesFolder, "https://files.test/desktop/");
}

}  // namespace
