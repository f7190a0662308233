#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class PasswordReset : public ServerTest {
 protected:
  // Behind a proxy, X-Forwarded-For names the client, so one test can be many clients.
  TestServerOptions serverOptions() const override {
    return {.seedDemoAccounts = true, .adjust = [](ServerOptions& options) { options.behindProxy = true; }};
  }

  Answer postFrom(const std::string& path, const std::string& client) {
    return api().postRaw(path, "", {{"X-Forwarded-For", client}});
  }
  Answer requestCode(const std::string& email, const std::string& client = "192.0.2.100") {
    return postFrom("/auth/resetPassword?email=" + httplib::detail::encode_query_param(email), client);
  }
  Answer validate(const std::string& code, const std::string& client = "192.0.2.100") {
    return postFrom("/auth/validateToken?token=" + httplib::detail::encode_query_param(code), client);
  }
  Answer change(const std::string& code, const std::string& password, const std::string& client = "192.0.2.100") {
    return postFrom("/auth/changePassword?token=" + httplib::detail::encode_query_param(code) +
                        "&password=" + httplib::detail::encode_query_param(password),
                    client);
  }
  // The six digits of the newest mail in the outbox.
  std::string lastCode() {
    const auto mails = server().outbox();
    if (mails.empty()) return {};
    std::smatch found;
    if (!std::regex_search(mails.back(), found, std::regex("code is ([0-9]{6})"))) return {};
    return found[1];
  }
  Answer signIn(const std::string& email, const std::string& password) {
    return api().post("/auth/login?agent", Json{{"email", email}, {"password", password}});
  }
};

TEST_P(PasswordReset, MailedCodeValidatesAndChangesThePassword) {
  const std::string oldToken = api().tokenFor("owner@uzima.example");
  ASSERT_EQ(requestCode("owner@uzima.example").status, 200);
  const auto mails = server().outbox();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("To: owner@uzima.example"), std::string::npos);
  const std::string code = lastCode();
  ASSERT_EQ(code.size(), 6u);

  EXPECT_EQ(validate(code).status, 200);
  // A password holding query metacharacters arrives unchanged.
  const std::string newPassword = "n3w&pass=word?#";
  ASSERT_EQ(change(code, newPassword).status, 200);

  EXPECT_EQ(signIn("owner@uzima.example", kDemoPassword).status, 401);
  EXPECT_EQ(signIn("owner@uzima.example", newPassword).status, 200);
  // Sessions opened before the reset are over; the code is spent.
  EXPECT_EQ(api().get("/branch/all", oldToken).status, 401);
  EXPECT_EQ(validate(code).status, 400);
  EXPECT_EQ(change(code, "another-one").status, 400);
}

// How a mailed code fares: each row asks for a code (or two), lets wrong codes and time pass, then
// tries the code. Every row comes from its own client address, so the rows' limits never meet.
TEST_P(PasswordReset, CodesExpireAllowFiveTriesAndAreReplaced) {
  struct Case {
    std::string what;
    std::string email;
    bool askTwice;  // a second code is asked for, and the first one tried
    int wrongTries;
    std::chrono::minutes wait;
    int status;
  };
  const std::vector<Case> cases{
      {"fresh code", "owner@uzima.example", false, 0, std::chrono::minutes(0), 200},
      {"after four wrong tries", "manager@uzima.example", false, 4, std::chrono::minutes(0), 200},
      {"sixth try, even the right code", "cashier@uzima.example", false, 5, std::chrono::minutes(0), 429},
      {"14 minutes old", "owner@baraka.example", false, 0, std::chrono::minutes(14), 200},
      {"15 minutes old", "owner@kilele.example", false, 0, std::chrono::minutes(15), 400},
      {"replaced by a newer code", "owner@medisource.example", true, 0, std::chrono::minutes(0), 400},
  };
  int client = 0;
  for (const auto& c : cases) {
    const std::string address = "198.51.100." + std::to_string(++client);
    ASSERT_EQ(requestCode(c.email, address).status, 200) << c.what;
    const std::string code = lastCode();
    std::string newer;
    if (c.askTwice) {
      ASSERT_EQ(requestCode(c.email, address).status, 200) << c.what;
      newer = lastCode();
      // One draw in a million repeats the code; then there is nothing to tell apart.
      if (newer == code) continue;
    }
    const std::string wrong = code == "000000" ? "000001" : "000000";
    for (int i = 0; i < c.wrongTries; ++i) EXPECT_EQ(validate(wrong, address).status, 400) << c.what;
    server().clock().advance(c.wait);

    const Answer answer = validate(code, address);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    // A refused code changes no password.
    if (c.status != 200) {
      EXPECT_EQ(change(code, "new-password", address).status, c.status) << c.what;
    }
    if (!newer.empty()) {
      EXPECT_EQ(validate(newer, address).status, 200) << c.what;
    }
  }
}

TEST_P(PasswordReset, KnownAndUnknownAddressesAreAnsweredAlikeAndOnlyKnownOnesGetMail) {
  // The per-address limit counts both alike too, so even the refusal tells nothing.
  for (int i = 0; i < 4; ++i) {
    const Answer known = requestCode("owner@baraka.example", "192.0.2.1");
    const Answer unknown = requestCode("nobody@baraka.example", "192.0.2.2");
    EXPECT_EQ(unknown.status, known.status) << i;
    EXPECT_EQ(unknown.body, known.body) << i;
  }
  const auto mails = server().outbox();
  EXPECT_EQ(mails.size(), 3u);
  for (const auto& mail : mails) EXPECT_NE(mail.find("To: owner@baraka.example"), std::string::npos);
  EXPECT_EQ(requestCode("not an address", "192.0.2.3").status, 400);
}

TEST_P(PasswordReset, CodeRequestsAreLimitedPerAddressAndPerClient) {
  struct Flood {
    std::string what;
    std::function<std::string(int)> email;
    std::function<std::string(int)> client;
    int allowed;
    std::string refusal;
  };
  const std::vector<Flood> floods{
      {"one address", [](int) { return std::string("owner@kilele.example"); },
       [](int i) { return "203.0.113." + std::to_string(i + 1); }, 3,
       "Too many reset codes asked for this email address: at most 3 in 1 hour."},
      {"one client", [](int i) { return "someone" + std::to_string(i) + "@flood.example"; },
       [](int) { return std::string("198.51.100.77"); }, 20,
       "Too many reset codes asked for from this address: at most 20 in 1 hour."},
  };
  for (const auto& flood : floods) {
    for (int i = 0; i < flood.allowed; ++i)
      EXPECT_EQ(requestCode(flood.email(i), flood.client(i)).status, 200) << flood.what << " " << i;
    const Answer held = requestCode(flood.email(flood.allowed), flood.client(flood.allowed));
    EXPECT_EQ(held.status, 429) << flood.what;
    EXPECT_EQ(held.json().value("message", "").rfind(flood.refusal, 0), 0u) << held.body;
  }
  EXPECT_EQ(server().outbox().size(), 3u);
}

SELVARINEX_ON_BOTH_ENGINES(PasswordReset);

}  // namespace
}  // namespace selvarinex::server::testing
