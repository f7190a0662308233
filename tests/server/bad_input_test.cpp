/*
 * Sends the server a long list of malformed, hostile and incomplete requests and demands for each
 * a 4xx answer with a JSON message. The table contents are summarised before and after the whole
 * list, and the two summaries must be equal. A second test takes the opposite side: the same kind
 * of odd characters, sent in a valid sign-up, must be stored and returned unchanged.
 */
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

struct BadRequest {
  std::string name;
  std::string method;
  // Path below "/api", which the test puts in front, with its query string already
  // percent-encoded.
  std::string path;
  std::string body;
  // Adds the owner's token. Cases that are to fail for their content on a protected path need it,
  // or they would be refused for the missing sign-in instead.
  bool signedIn = false;
};

std::string json(const Json& value) { return value.dump(); }

// The starting point for the sign-up cases. It has to be acceptable as it stands, so that the
// single change made to it is the reason for the refusal.
Json validRegistration() {
  return Json{{"first_name", "A"},   {"last_name", "B"},          {"email", "new@shop.example"},
              {"password", "pw-123"},{"phone", "0700000000"},     {"userType", "PHARMACY"},
              {"country", "KENYA"},  {"business_name", "Shop"},   {"business_address", "Street"}};
}

// Replaces a value or, when the key is new, adds it, as the case with "roles" does.
Json registrationWith(const std::string& key, const Json& value) {
  Json body = validRegistration();
  body[key] = value;
  return body;
}

Json registrationWithout(const std::string& key) {
  Json body = validRegistration();
  body.erase(key);
  return body;
}

const std::string kInjection = "' OR '1'='1' --";
const std::string kDropTable = "x'); DROP TABLE users; --";

std::vector<BadRequest> badRequests() {
  // The nested case is well-formed JSON, 100000 lists deep, so it tries the parser's depth and not
  // its syntax. The text with a NUL is built with its length, 3, because a plain literal would end
  // after "a".
  std::vector<BadRequest> cases{
      {"not json", "POST", "/auth/login?agent", "email=a&password=b"},
      {"empty body", "POST", "/auth/login?agent", ""},
      {"cut short", "POST", "/auth/login?agent", R"({"email": "owner@uzima.example", "pass)"},
      {"array", "POST", "/auth/login?agent", "[]"},
      {"text", "POST", "/auth/login?agent", R"("owner@uzima.example")"},
      {"null", "POST", "/auth/login?agent", "null"},
      {"deeply nested", "POST", "/auth/login?agent", std::string(100000, '[') + std::string(100000, ']')},
      {"10 MB", "POST", "/auth/login?agent", R"({"email":")" + std::string(10 * 1024 * 1024, 'a') + R"("})"},
      {"email a number", "POST", "/auth/login?agent", json({{"email", 5}, {"password", "x"}})},
      {"password a number", "POST", "/auth/login?agent", json({{"email", "owner@uzima.example"}, {"password", 1}})},
      {"email a list", "POST", "/auth/login?agent", json({{"email", {"a"}}, {"password", "x"}})},
      {"email null", "POST", "/auth/login?agent", json({{"email", nullptr}, {"password", "x"}})},
      {"no password", "POST", "/auth/login?agent", json({{"email", "owner@uzima.example"}})},
      {"no email", "POST", "/auth/login?agent", json({{"password", "x"}})},
      {"sign-in injection", "POST", "/auth/login?agent", json({{"email", kInjection}, {"password", kInjection}})},
      {"sign-in injection 2", "POST", "/auth/login?agent",
       json({{"email", "owner@uzima.example' --"}, {"password", kDropTable}})},
      {"sign-up empty", "POST", "/auth/signup", "{}"},
      {"sign-up type a number", "POST", "/auth/signup", json(registrationWith("userType", 1))},
      {"sign-up unknown type", "POST", "/auth/signup", json(registrationWith("userType", kInjection))},
      {"sign-up unknown country", "POST", "/auth/signup", json(registrationWith("country", kDropTable))},
      {"sign-up email injection", "POST", "/auth/signup", json(registrationWith("email", kInjection))},
      {"sign-up empty name", "POST", "/auth/signup", json(registrationWith("business_name", " "))},
      {"sign-up NUL in name", "POST", "/auth/signup", json(registrationWith("first_name", std::string("a\0b", 3)))},
      {"sign-up name too long", "POST", "/auth/signup", json(registrationWith("last_name", std::string(300, 'x')))},
      {"sign-up extra key", "POST", "/auth/signup", json(registrationWith("roles", Json::array({"ALL"})))},
      {"reset without email", "POST", "/auth/resetPassword", ""},
      {"reset injection", "POST", "/auth/resetPassword?email=%27%20OR%201%3D1--", ""},
      {"validate without code", "POST", "/auth/validateToken", ""},
      {"validate injection", "POST", "/auth/validateToken?token=%27%20OR%20%271%27%3D%271", ""},
      {"change without password", "POST", "/auth/changePassword?token=123456", ""},
      {"change injection", "POST", "/auth/changePassword?token=1%27--&password=x", ""},
      {"edit without token", "POST", "/users/profile/edit", json({{"first_name", "X"}})},
      {"edit not json", "POST", "/users/profile/edit", "first_name=X", true},
      {"edit wrong kind", "POST", "/users/profile/edit", json({{"phone", 712345678}}), true},
      {"edit pharmacode a list", "POST", "/users/profile/edit", json({{"pharmacode", {1, 2}}}), true},
      {"unknown path", "GET", "/no/such/thing", ""},
      {"wrong method", "DELETE", "/auth/login", ""},
      {"branches by POST", "POST", "/branch/all", "{}", true},
      {"path climbing", "GET", "/../../etc/passwd", ""},
  };
  // Adds nine cases, one for each key of validRegistration(), so every field is shown to be
  // required by itself.
  for (const char* key : {"first_name", "last_name", "email", "password", "phone", "userType", "country",
                          "business_name", "business_address"})
    cases.push_back({std::string("sign-up without ") + key, "POST", "/auth/signup", json(registrationWithout(key))});
  return cases;
}

// Row counts and "nothing was modified" markers of every table a request could touch.
std::vector<long long> snapshot(TestServer& server) {
  // The order is fixed, seven row counts and then two markers, so two snapshots can be compared
  // value by value.
  std::vector<long long> values;
  for (const char* table : {"businesses", "branches", "users", "user_roles", "sessions", "password_resets", "roles"})
    values.push_back(server.scalar(std::string("SELECT COUNT(*) FROM ") + table));
  // Row counts miss an update made in place. A changed row is caught here if the change moves
  // modified_at away from created_at.
  values.push_back(server.scalar("SELECT COUNT(*) FROM users WHERE modified_at <> created_at"));
  values.push_back(server.scalar("SELECT COUNT(*) FROM businesses WHERE modified_at <> created_at"));
  return values;
}

class BadInput : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }
};

TEST_P(BadInput, EveryBadRequestIsRefusedWithAMessageAndChangesNothing) {
  // Signed in before the first snapshot, so any row this adds is on both sides of the comparison.
  const std::string token = api().tokenFor("owner@uzima.example");
  server().clock().advance(std::chrono::minutes(1));  // any later write would show in modified_at
  const auto before = snapshot(server());

  for (const auto& bad : badRequests()) {
    // A new client for every case, so a connection the server closed after one bad request cannot
    // spoil the next.
    httplib::Client client("127.0.0.1", server().port());
    // Leaves room for the 10 MB body and the deep nesting; a server that hangs still fails the
    // case instead of blocking the run.
    client.set_read_timeout(std::chrono::seconds(30));
    httplib::Headers headers;
    if (bad.signedIn) headers.emplace("Authorization", "Bearer " + token);
    const std::string path = "/api" + bad.path;
    // Whatever is neither GET nor DELETE goes out as POST, and the body is sent with POST alone.
    httplib::Result result = bad.method == "GET"      ? client.Get(path.c_str(), headers)
                             : bad.method == "DELETE" ? client.Delete(path.c_str(), headers)
                                                      : client.Post(path.c_str(), headers, bad.body, "application/json");
    // An empty result means that no HTTP answer came, for instance because the server went down.
    // There would be no status to read below, so the test ends here.
    ASSERT_TRUE(result) << bad.name << ": no answer";
    EXPECT_EQ(family(result->status), 4) << bad.name << ": " << result->status << " " << result->body;
    // With exceptions switched off, an unreadable answer becomes a discarded value, which is not
    // an object and fails the check below with the case's name.
    const auto message = Json::parse(result->body, nullptr, false);
    // The order matters: contains() guards the lookup, and is_object() comes before both.
    EXPECT_TRUE(message.is_object() && message.contains("message") && message["message"].is_string())
        << bad.name << ": " << result->body.substr(0, 200);
  }

  // Compared once, after the whole list: a difference shows that some request wrote, not which
  // one.
  EXPECT_EQ(snapshot(server()), before);
  // The server still answers and the earlier token is still accepted after everything it was sent.
  EXPECT_EQ(api().get("/branch/all", token).status, 200);
}

// Quotes and SQL words are ordinary text in a name: stored and answered exactly as sent.
TEST_P(BadInput, SqlMetacharactersInFreeTextAreKeptVerbatim) {
  // Both kinds of quote, a statement end, a comment mark, a backslash and the LIKE wildcards, so a
  // missing escape at any of them would alter the text or break the statement.
  const std::string odd = "O'Brien\"; DROP TABLE users; -- \\ % _ ;";
  Json body = validRegistration();
  for (const char* key : {"first_name", "last_name", "phone", "business_name", "business_address"}) body[key] = odd;
  body["password"] = odd;
  // The address is set apart from the other fields because it must still pass as an email; its
  // apostrophe carries the same test into that column.
  body["email"] = "o'brien+test@shop.example";
  const Answer answer = api().post("/auth/signup", body);
  ASSERT_EQ(answer.status, 200) << answer.body;

  // Signing in with the odd text as password shows that it too was taken exactly as sent.
  const Json account = api().signIn("o'brien+test@shop.example", odd);
  EXPECT_EQ(account["first_name"], odd);
  EXPECT_EQ(account["last_name"], odd);
  EXPECT_EQ(account["phone"], odd);
  EXPECT_EQ(account["branch"]["business"]["name"], odd);
  EXPECT_EQ(account["branch"]["address"], odd);
  // Seven seeded accounts and the new one. It also shows that the table named in the text is still
  // there.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM users"), 8);
}

SELVARINEX_ON_BOTH_ENGINES(BadInput);

}  // namespace
}  // namespace selvarinex::server::testing
