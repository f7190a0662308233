/*
 * Covers POST /users/profile/edit, which changes a user's own names and phone and, for those
 * allowed, the details of the business. Each test edits with a token and then signs in again,
 * since the account returned by a sign-in shows what was really stored. Refusals are checked the
 * same way, by finding the seeded values still in place.
 */
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class ProfileEdit : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }
  Answer edit(const std::string& token, const Json& body) { return api().post("/users/profile/edit", body, token); }
};

TEST_P(ProfileEdit, NamesAndPhoneShowInTheNextSignIn) {
  const std::string token = api().tokenFor("cashier@uzima.example");
  // An empty last name is accepted and stored as empty text, unlike an empty business name, which
  // is refused further down.
  ASSERT_EQ(edit(token, Json{{"first_name", "Cyn"}, {"last_name", ""}, {"phone", "0799000111"}}).status, 200);

  const Json account = api().signIn("cashier@uzima.example", kDemoPassword);
  EXPECT_EQ(account["first_name"], "Cyn");
  EXPECT_EQ(account["last_name"], "");
  EXPECT_EQ(account["phone"], "0799000111");
}

TEST_P(ProfileEdit, BusinessDetailsShowInTheNextSignIn) {
  const std::string token = api().tokenFor("owner@uzima.example");
  ASSERT_EQ(edit(token, Json{{"business_name", "Uzima Pharmacy Ltd"},
                             {"business_address", "Moi Avenue, Nairobi"},
                             {"pharmacode", "PPB/1234"}})
                .status,
            200);

  Json business = api().signIn("owner@uzima.example", kDemoPassword)["branch"]["business"];
  EXPECT_EQ(business["name"], "Uzima Pharmacy Ltd");
  EXPECT_EQ(business["address"], "Moi Avenue, Nairobi");
  EXPECT_EQ(business["pharmacode"], "PPB/1234");

  // An empty pharmacode clears it; the staff of the business see the change too.
  ASSERT_EQ(edit(token, Json{{"business_name", "Uzima Pharmacy Ltd"},
                             {"business_address", "Moi Avenue, Nairobi"},
                             {"pharmacode", ""}})
                .status,
            200);
  // Signing in as the cashier shows that the details belong to the business and are not a copy
  // held by the owner's account.
  business = api().signIn("cashier@uzima.example", kDemoPassword)["branch"]["business"];
  EXPECT_TRUE(business["pharmacode"].is_null());
  EXPECT_EQ(business["name"], "Uzima Pharmacy Ltd");
}

TEST_P(ProfileEdit, OnlyThoseWhoRunTheBusinessChangeIt) {
  const Json change{{"business_name", "Taken Over"}, {"business_address", "Elsewhere"}, {"pharmacode", "X"}};
  EXPECT_EQ(edit(api().tokenFor("cashier@uzima.example"), change).status, 403);
  // A manager may change the business too, and one key alone is enough.
  EXPECT_EQ(edit(api().tokenFor("manager@uzima.example"), Json{{"pharmacode", "MGR-1"}}).status, 200);
  EXPECT_EQ(edit("", change).status, 401);
  // The original name proves two things: neither refused change was applied, and the manager's
  // edit of the pharmacode left the other details alone.
  EXPECT_EQ(api().signIn("owner@uzima.example", kDemoPassword)["branch"]["business"]["name"], "Uzima Pharmacy");
}

TEST_P(ProfileEdit, RefusedBodiesChangeNothing) {
  const std::string token = api().tokenFor("owner@uzima.example");
  // The last two rows pair a valid first name with a key or value that is refused. The name must
  // not be saved on its own, so the body is taken whole or not at all.
  const std::vector<Json> refused{
      Json::object(),
      Json{{"business_name", ""}, {"business_address", "Somewhere"}, {"pharmacode", ""}},
      Json{{"first_name", 5}},
      Json{{"business_logo", "javascript:alert(1)"}},
      Json{{"first_name", "Ok"}, {"email", "other@uzima.example"}},
      Json{{"first_name", "Ok"}, {"business_name", Json::array({"x"})}},
  };
  for (const auto& body : refused) EXPECT_EQ(edit(token, body).status, 400) << body.dump();
  const Json account = api().signIn("owner@uzima.example", kDemoPassword);
  EXPECT_EQ(account["first_name"], "Amina");
  EXPECT_EQ(account["email"], "owner@uzima.example");
  EXPECT_EQ(account["branch"]["business"]["name"], "Uzima Pharmacy");
}

SELVARINEX_ON_BOTH_ENGINES(ProfileEdit);

}  // namespace
}  // namespace selvarinex::server::testing
