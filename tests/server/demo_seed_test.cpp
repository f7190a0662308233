#include <gtest/gtest.h>

#include "server/seed/demo_seed.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class DemoSeed : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }
};

TEST_P(DemoSeed, EveryDemoAccountSignsInWhereTheDemoSaysAndHoldsItsRole) {
  struct Expected {
    std::string email, role, business, type, branch;
  };
  const std::vector<Expected> accounts{
      {"owner@uzima.example", "ALL", "Uzima Pharmacy", "PHARMACY", "Main"},
      {"manager@uzima.example", "MANAGE", "Uzima Pharmacy", "PHARMACY", "Main"},
      {"cashier@uzima.example", "POS", "Uzima Pharmacy", "PHARMACY", "Westlands"},
      {"owner@baraka.example", "ALL", "Baraka Chemists", "PHARMACY", "Main"},
      {"owner@medisource.example", "ALL", "Medisource Distributors", "DISTRIBUTOR", "Main"},
      {"owner@testline.example", "ALL", "Testline Pharma Supplies", "DISTRIBUTOR", "Main"},
      {"owner@kilele.example", "ALL", "Kilele Pharmaceuticals", "MANUFACTURER", "Main"},
  };
  for (const auto& expected : accounts) {
    const Json account = api().signIn(expected.email, kDemoPassword);
    EXPECT_EQ(account["roles"], Json::array({expected.role})) << expected.email;
    EXPECT_EQ(account["branch"]["name"], expected.branch) << expected.email;
    EXPECT_EQ(account["branch"]["business"]["name"], expected.business) << expected.email;
    EXPECT_EQ(account["branch"]["business"]["type"], expected.type) << expected.email;
    EXPECT_EQ(account["branch"]["business"]["test"], expected.email == "owner@testline.example") << expected.email;
  }
}

// The database has the accounts only, as one seeded before the other areas' steps existed.
TEST_P(DemoSeed, LaterStepsCatchUpOnceAndSeedingAgainAddsNothing) {
  EXPECT_TRUE(seedDemo(server().service().context(), DemoSeedOptions{kDemoPassword}).empty());
  const long long users = server().scalar("SELECT COUNT(*) FROM users");
  const long long stepsDone = server().scalar("SELECT COUNT(*) FROM seed_runs");
  EXPECT_EQ(stepsDone, static_cast<long long>(demoSeedSteps().size()) + 1);

  EXPECT_TRUE(seedDemo(server().service().context(), DemoSeedOptions{kDemoPassword}).empty());
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM seed_runs"), stepsDone);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM users"), users);

  Connection connection = server().database().connect();
  const DemoWorld world = loadDemoWorld(connection);
  const Json cashier = api().signIn("cashier@uzima.example", kDemoPassword);
  EXPECT_EQ(cashier["branch"]["id"].get<Id>(), world.westlandsBranchId);
  EXPECT_EQ(cashier["user_id"].get<Id>(), world.cashierId);
  EXPECT_EQ(cashier["branch"]["business"]["id"].get<Id>(), world.pharmacy.id);
  EXPECT_NE(world.otherPharmacy.id, world.pharmacy.id);
}

SELVARINEX_ON_BOTH_ENGINES(DemoSeed);

TEST(DemoSeedPasswords, AreRandomUnlessGivenAndKeptInAPrivateFile) {
  TestServer server(TestServerOptions{.adjust = [](ServerOptions& options) { options.seed = "demo"; }});
  const auto file = server.dataDir() / "demo-accounts.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::ifstream in(file);
  std::string line, email, password;
  std::getline(in, line);  // heading
  in >> email >> password;
  EXPECT_EQ(email, "owner@uzima.example");
  EXPECT_GE(password.size(), 12u);
  EXPECT_EQ(server.api().post("/auth/login?agent", Json{{"email", email}, {"password", password}}).status, 200);
  EXPECT_EQ(server.logText().find(password), std::string::npos);
}

}  // namespace
}  // namespace selvarinex::server::testing
