#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

namespace fs = std::filesystem;

class DataFolder : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override {
    // The folder exists already and is open to everyone, as an older version left it.
    return {.seedDemoAccounts = true, .adjust = [](ServerOptions& options) {
              fs::permissions(options.dataDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
            }};
  }
};

// The folder holds the database and the outbox, whose mails carry live reset codes.
TEST_P(DataFolder, OnlyTheServersUserMayReadWhatItWrites) {
  ASSERT_EQ(api().post("/auth/resetPassword?email=" + httplib::detail::encode_query_param("owner@uzima.example"))
                .status,
            200);
  ASSERT_EQ(server().outbox().size(), 1u);

  const fs::path& folder = server().dataDir();
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      EXPECT_EQ(entry.status().permissions(), fs::perms::owner_all) << name;
    } else {
      EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << name;
      files.push_back(name);
    }
  }
  const auto holds = [&](const std::string& ending) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& name) { return name.ends_with(ending); });
  };
  EXPECT_TRUE(holds(".eml"));
  if (GetParam() == Engine::Sqlite) {
    EXPECT_TRUE(holds("selvarinex.db"));
    EXPECT_TRUE(holds("selvarinex.db-wal"));
  }
}

// A sale the counter was told about survives a power cut only when each commit reaches the disk.
TEST_P(DataFolder, SqliteWritesEveryCommitThrough) {
  if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "PostgreSQL keeps its own durability settings";
  constexpr long long kFull = 2;
  EXPECT_EQ(server().scalar("PRAGMA synchronous"), kFull);
}

SELVARINEX_ON_BOTH_ENGINES(DataFolder);

}  // namespace
}  // namespace selvarinex::server::testing
