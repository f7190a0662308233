#include <gtest/gtest.h>

#include <functional>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

Json registration(const std::string& email, const std::string& type = "PHARMACY") {
  // Keys in the order the registration form sends them.
  return Json{{"first_name", "Wanjiku"},       {"last_name", "Mutua"},   {"email", email},
              {"password", "secret"},          {"phone", "0711222333"},  {"userType", type},
              {"country", "KENYA"},            {"business_name", "Afya Bora Chemist"},
              {"business_address", "Tom Mboya Street, Nairobi"}};
}

// Behind a proxy, X-Forwarded-For names the caller, so one test can be many people.
class SignUp : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override {
    return {.adjust = [](ServerOptions& options) { options.behindProxy = true; }};
  }
};

TEST_P(SignUp, CreatesBusinessMainBranchAndOwnerAndAnswersLikeSignIn) {
  const Answer answer = api().post("/auth/signup", registration("wanjiku@afyabora.example"));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json account = answer.json();
  EXPECT_EQ(account["email"], "wanjiku@afyabora.example");
  EXPECT_EQ(account["first_name"], "Wanjiku");
  EXPECT_EQ(account["roles"], Json::array({"ALL"}));
  EXPECT_EQ(account["user_type"], "PHARMACY");
  EXPECT_EQ(account["branch"]["name"], "Main");
  EXPECT_EQ(account["branch"]["main"], true);
  EXPECT_EQ(account["branch"]["business"]["name"], "Afya Bora Chemist");
  EXPECT_EQ(account["branch"]["business"]["address"], "Tom Mboya Street, Nairobi");
  EXPECT_EQ(account["branch"]["business"]["country"], "KENYA");
  EXPECT_EQ(account["branch"]["business"]["currency"], "KES");
  EXPECT_TRUE(account["accessToken"].is_string());

  // The token of the answer works, and the password signs in.
  EXPECT_EQ(api().get("/branch/all", account["accessToken"]).status, 200);
  const Json again = api().signIn("wanjiku@afyabora.example", "secret");
  EXPECT_EQ(again["user_id"], account["user_id"]);
  EXPECT_EQ(again["branch"]["id"], account["branch"]["id"]);

  // One main branch, the owner holding ALL, and nothing else: no demo stock, sales or orders.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM branches"), 1);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM users WHERE is_owner = 1"), 1);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM user_roles"), 1);
  for (const char* table : {"stock", "orders", "bid_orders", "uploads"})
    EXPECT_EQ(server().scalar(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_P(SignUp, EveryAccountTypeBecomesTheBusinessType) {
  for (const std::string& type : std::vector<std::string>{"PHARMACY", "DISTRIBUTOR", "MANUFACTURER"}) {
    const Answer answer = api().post("/auth/signup", registration(type + "@types.example", type));
    ASSERT_EQ(answer.status, 200) << type << answer.body;
    EXPECT_EQ(answer.json()["branch"]["business"]["type"], type);
    EXPECT_EQ(answer.json()["user_type"], type);
  }
}

// Each refusal says what to correct and writes nothing: no account, business or branch, and no
// sign-up counted against the caller.
TEST_P(SignUp, RefusedFormsSayWhyAndChangeNothing) {
  ASSERT_EQ(api().post("/auth/signup", registration("taken@afyabora.example")).status, 200);
  const auto counts = [this] {
    std::vector<long long> values;
    for (const char* table : {"businesses", "branches", "users", "user_roles", "sessions", "rate_limits"})
      values.push_back(server().scalar(std::string("SELECT COUNT(*) FROM ") + table));
    return values;
  };
  const auto before = counts();
  const auto with = [](const std::string& key, const std::string& value) {
    Json body = registration("new@afyabora.example");
    body[key] = value;
    return body;
  };
  struct Case {
    std::string what;
    Json body;
    int status;
    std::string message;
  };
  const std::vector<Case> cases{
      {"short password", with("password", "12345"), 400, "Password must have at least 6 characters, not 5"},
      {"one character", with("password", "p"), 400, "Password must have at least 6 characters, not 1"},
      {"unknown type", with("userType", "HOSPITAL"), 400,
       "Account type must be PHARMACY, DISTRIBUTOR or MANUFACTURER, not \"HOSPITAL\""},
      {"type in lower case", with("userType", "pharmacy"), 400,
       "Account type must be PHARMACY, DISTRIBUTOR or MANUFACTURER, not \"pharmacy\""},
      {"country not offered", with("country", "GHANA"), 400,
       "Country must be KENYA, MALAWI, LESOTHO or NIGERIA, not \"GHANA\""},
  };
  for (const auto& c : cases) {
    const Answer answer = api().post("/auth/signup", c.body);
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_EQ(answer.json().value("message", ""), c.message) << c.what;
  }
  EXPECT_EQ(counts(), before);
}

TEST_P(SignUp, DuplicateAddressIsRefusedInAnyCaseAndChangesNothing) {
  ASSERT_EQ(api().post("/auth/signup", registration("dup@afyabora.example")).status, 200);
  const long long businesses = server().scalar("SELECT COUNT(*) FROM businesses");
  const long long hashes = server().service().context().passwords.hashesMade();

  for (const std::string& email :
       std::vector<std::string>{"dup@afyabora.example", "DUP@AfyaBora.example", " dup@afyabora.example "}) {
    const Answer again = api().post("/auth/signup", registration(email));
    EXPECT_EQ(again.status, 409) << email;
    EXPECT_TRUE(again.json().contains("message"));
  }
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM businesses"), businesses);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM users"), 1);
  // Refused before the slow password hashing, so repeating a taken address costs the server little.
  EXPECT_EQ(server().service().context().passwords.hashesMade(), hashes);
}

// Sign-up tells whether an address is registered, so it is held back per caller and per address.
TEST_P(SignUp, ManySignUpsFromOneCallerOrWithOneAddressAreHeldBack) {
  struct Flood {
    std::string what;
    std::function<std::string(int)> caller;
    std::function<std::string(int)> email;
    int allowed;
    std::string refusal;
  };
  const std::vector<Flood> floods{
      {"one caller", [](int) { return std::string("203.0.113.5"); },
       [](int i) { return "shop" + std::to_string(i) + "@flood.example"; }, 10,
       "Too many sign-ups from this address: at most 10 in 1 hour."},
      {"one address", [](int i) { return "198.51.100." + std::to_string(i + 1); },
       [](int) { return std::string("same@flood.example"); }, 5,
       "Too many sign-ups with this email address: at most 5 in 1 hour."},
  };
  for (const Flood& flood : floods) {
    for (int i = 0; i < flood.allowed; ++i) {
      const Answer answer = api().postRaw("/auth/signup", registration(flood.email(i)).dump(),
                                          {{"X-Forwarded-For", flood.caller(i)}});
      EXPECT_NE(answer.status, 429) << flood.what << " " << i;
    }
    const Answer held = api().postRaw("/auth/signup", registration(flood.email(flood.allowed)).dump(),
                                      {{"X-Forwarded-For", flood.caller(flood.allowed)}});
    EXPECT_EQ(held.status, 429) << flood.what;
    EXPECT_EQ(held.json()["message"].get<std::string>().rfind(flood.refusal, 0), 0u) << held.body;
  }
  // Held back means not registered.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM businesses"), 11);
}

// Registrations from many clients at once: every one is taken, none waits on a locked database.
TEST_P(SignUp, ParallelRegistrationsAllSucceed) {
  constexpr int kClients = 8;
  std::vector<int> statuses(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      ApiClient client(server().port());
      statuses[i] = client.post("/auth/signup", registration("shop" + std::to_string(i) + "@parallel.example")).status;
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(statuses, std::vector<int>(kClients, 200));
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM businesses"), kClients);
}

SELVARINEX_ON_BOTH_ENGINES(SignUp);

}  // namespace
}  // namespace selvarinex::server::testing
