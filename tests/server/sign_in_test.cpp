#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class SignIn : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }
};

TEST_P(SignIn, RightPasswordAnswersTheAccountWrongOneIs401) {
  const Answer right = api().post("/auth/login?agent", Json{{"email", "owner@uzima.example"}, {"password", kDemoPassword}});
  ASSERT_EQ(right.status, 200) << right.body;
  EXPECT_EQ(right.json()["email"], "owner@uzima.example");

  for (const auto& [email, password] : std::vector<std::pair<std::string, std::string>>{
           {"owner@uzima.example", "wrong-password"},
           {"nobody@uzima.example", kDemoPassword},
           {"owner@uzima.example", ""}}) {
    const Answer wrong = api().post("/auth/login?agent", Json{{"email", email}, {"password", password}});
    EXPECT_EQ(family(wrong.status), 4) << email;
    if (!password.empty()) {
      EXPECT_EQ(wrong.status, 401) << email;
      EXPECT_EQ(wrong.json(), Json({{"message", "Invalid email or password"}}));
    }
  }
}

TEST_P(SignIn, AddressIsMatchedWithoutCaseOrSurroundingSpaces) {
  const Answer answer =
      api().post("/auth/login?agent", Json{{"email", "  Owner@UZIMA.example "}, {"password", kDemoPassword}});
  EXPECT_EQ(answer.status, 200) << answer.body;
}

// The application converts this answer strictly: every key below must be there with this JSON kind.
TEST_P(SignIn, AnswerHasTheShapeAndKindsTheAccountRecordsRead) {
  const Json answer = api().signIn("cashier@uzima.example", kDemoPassword);

  const auto integer = [](const Json& v) { return v.is_number_integer(); };
  const auto text = [](const Json& v) { return v.is_string(); };
  const auto flag = [](const Json& v) { return v.is_boolean(); };
  const auto object = [](const Json& v) { return v.is_object(); };
  const std::vector<std::pair<std::string, std::function<bool(const Json&)>>> topLevel{
      {"user_id", integer},        {"email", text},         {"first_name", text},
      {"last_name", text},         {"phone", text},         {"mail_verified", flag},
      {"user_type", text},         {"status", text},        {"notifications", flag},
      {"phone_verified", flag},    {"branch", object},      {"accessToken", text},
      {"token_expiry", integer},   {"appProperties", object},
      {"roles", [](const Json& v) { return v.is_array(); }}};
  for (const auto& [key, isRightKind] : topLevel) {
    ASSERT_TRUE(answer.contains(key)) << key;
    EXPECT_TRUE(isRightKind(answer[key])) << key << " is " << answer[key].dump();
  }
  EXPECT_FALSE(answer.contains("password"));
  EXPECT_EQ(answer["roles"], Json::array({"POS"}));
  EXPECT_EQ(answer["user_type"], "PHARMACY");
  EXPECT_GT(answer["token_expiry"].get<long long>(), server().clock().nowMs());

  const Json& branch = answer["branch"];
  EXPECT_EQ(branch["name"], "Westlands");
  EXPECT_TRUE(branch["id"].is_number_integer());
  EXPECT_EQ(branch["main"], false);
  // Branch coordinates travel as text holding the number.
  ASSERT_TRUE(branch["latitude"].is_string());
  EXPECT_DOUBLE_EQ(std::stod(branch["latitude"].get<std::string>()), -1.2676);
  EXPECT_TRUE(branch["longitude"].is_string());
  for (const char* audit : {"createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate"})
    EXPECT_TRUE(branch.contains(audit)) << audit;

  const Json& business = branch["business"];
  EXPECT_TRUE(business["id"].is_number_integer());
  EXPECT_EQ(business["name"], "Uzima Pharmacy");
  EXPECT_EQ(business["type"], "PHARMACY");
  // Business coordinates are JSON numbers with a fraction.
  EXPECT_TRUE(business["latitude"].is_number_float());
  EXPECT_TRUE(business["longitude"].is_number_float());
  for (const char* key : {"address", "country", "pharmacode", "status", "test", "currency", "business_website",
                          "business_logo", "business_cover_photo", "socials"})
    EXPECT_TRUE(business.contains(key)) << key;

  const Json& properties = answer["appProperties"];
  EXPECT_TRUE(properties["id"].is_number_integer());
  EXPECT_EQ(properties["min_android_version"], "1");
}

TEST_P(SignIn, TokenOpensProtectedRoutesUntilItExpires) {
  const std::string token = api().tokenFor("owner@uzima.example");
  EXPECT_EQ(api().get("/branch/all", token).status, 200);

  server().clock().advance(std::chrono::hours(24 * 31));
  const Answer expired = api().get("/branch/all", token);
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.json(), Json({{"message", "Unauthorised"}}));
}

TEST_P(SignIn, MissingOrForgedTokensAre401) {
  const std::string token = api().tokenFor("owner@uzima.example");
  const std::vector<httplib::Headers> forged{
      {},
      {{"Authorization", "Bearer"}},
      {{"Authorization", "Bearer not-a-token"}},
      {{"Authorization", "Basic " + token}},
      {{"Authorization", "Bearer " + token + "x"}},
      {{"Authorization", "Bearer ' OR '1'='1"}},
  };
  for (const auto& headers : forged) EXPECT_EQ(api().getRaw("/api/branch/all", headers).status, 401);
}

TEST_P(SignIn, WrongPasswordsFromOneAddressStopThatAccountThereUntilTheWindowEnds) {
  const Json wrong{{"email", "manager@uzima.example"}, {"password", "guess"}};
  const Json right{{"email", "manager@uzima.example"}, {"password", kDemoPassword}};
  // A right password wipes the slate: five more wrong ones are still judged.
  for (int attempt = 0; attempt < 4; ++attempt) EXPECT_EQ(api().post("/auth/login?agent", wrong).status, 401);
  EXPECT_EQ(api().post("/auth/login?agent", right).status, 200);
  for (int attempt = 0; attempt < 5; ++attempt) EXPECT_EQ(api().post("/auth/login?agent", wrong).status, 401);

  const Answer held = api().post("/auth/login?agent", right);
  EXPECT_EQ(held.status, 429);
  EXPECT_EQ(held.json(), Json({{"message", "Too many failed sign-ins to this account from this address: at most 5 in "
                                           "15 minutes. Try again in 15 minutes."}}));
  // Other accounts are not held up.
  EXPECT_EQ(api().post("/auth/login?agent", Json{{"email", "owner@uzima.example"}, {"password", kDemoPassword}})
                .status,
            200);

  server().clock().advance(std::chrono::minutes(16));
  EXPECT_EQ(api().post("/auth/login?agent", right).status, 200);
}

SELVARINEX_ON_BOTH_ENGINES(SignIn);

class NewerMinimumVersion : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override {
    return {.seedDemoAccounts = true, .adjust = [](ServerOptions& options) { options.minAppVersion = "26"; }};
  }
};

TEST_P(NewerMinimumVersion, IsHandedOutWithEverySignIn) {
  EXPECT_EQ(api().signIn("owner@uzima.example", kDemoPassword)["appProperties"]["min_android_version"], "26");
}

SELVARINEX_ON_BOTH_ENGINES(NewerMinimumVersion);

// Behind a proxy, X-Forwarded-For names the caller, so one test can be many people.
class SignInFromManyAddresses : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override {
    return {.seedDemoAccounts = true, .adjust = [](ServerOptions& options) { options.behindProxy = true; }};
  }
  Answer signInFrom(const std::string& address, const std::string& password) {
    return api().postRaw("/auth/login?agent",
                         Json{{"email", "owner@uzima.example"}, {"password", password}}.dump(),
                         {{"X-Forwarded-For", address}});
  }
};

// A stranger guessing from address after address slows the account down, each wait twice the last
// up to a minute, but never locks it: the owner gets in once the wait is over.
TEST_P(SignInFromManyAddresses, StrangersSlowTheAccountDownButNeverLockTheOwnerOut) {
  int strangers = 0;
  const auto stranger = [&strangers] { return "198.51.100." + std::to_string(++strangers); };
  for (int address = 0; address < 4; ++address) {
    const std::string from = stranger();
    for (int attempt = 0; attempt < 5; ++attempt) ASSERT_EQ(signInFrom(from, "guess").status, 401) << from;
  }

  for (const int waitSeconds : {1, 2, 4, 8, 16, 32, 60, 60}) {
    EXPECT_EQ(signInFrom(stranger(), "guess").status, 401);
    const Answer held = signInFrom(stranger(), "guess");
    EXPECT_EQ(held.status, 429);
    const std::string wait = std::to_string(waitSeconds) + (waitSeconds == 1 ? " second." : " seconds.");
    EXPECT_EQ(held.json()["message"],
              "Too many failed sign-ins to this account: after 20 in 15 minutes each attempt waits longer, up to "
              "60 seconds. Try again in " + wait);
    server().clock().advance(std::chrono::seconds(waitSeconds));
  }
  EXPECT_EQ(signInFrom("203.0.113.9", kDemoPassword).status, 200);
}

SELVARINEX_ON_BOTH_ENGINES(SignInFromManyAddresses);

}  // namespace
}  // namespace selvarinex::server::testing
