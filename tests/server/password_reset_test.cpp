#include <gtest/gtest.h>

#include <regex>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class PasswordReset : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }

  Answer requestCode(const std::string& email) {
    return api().post("/auth/resetPassword?email=" + httplib::detail::encode_query_param(email));
  }
  Answer validate(const std::string& code) {
    return api().post("/auth/validateToken?token=" + httplib::detail::encode_query_param(code));
  }
  Answer change(const std::string& code, const std::string& password) {
    return api().post("/auth/changePassword?token=" + httplib::detail::encode_query_param(code) +
                      "&password=" + httplib::detail::encode_query_param(password));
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

TEST_P(PasswordReset, WrongMalformedAndExpiredCodesAreRefused) {
  ASSERT_EQ(requestCode("manager@uzima.example").status, 200);
  const std::string code = lastCode();
  const std::string wrong = code == "000000" ? "000001" : "000000";
  // Five refusals: as many as one address may collect before it has to wait.
  for (const std::string& bad : {wrong, std::string("12345"), std::string("abcdef"), std::string("' OR 1=1 --"),
                                std::string()}) {
    const Answer answer = validate(bad);
    EXPECT_EQ(answer.status, 400) << bad;
    EXPECT_EQ(answer.json(), Json({{"message", "Invalid or expired code"}})) << bad;
  }

  server().clock().advance(std::chrono::minutes(16));
  EXPECT_EQ(validate(code).status, 400);
  EXPECT_EQ(change(code, "too-late").status, 400);
  EXPECT_EQ(signIn("manager@uzima.example", kDemoPassword).status, 200);
}

TEST_P(PasswordReset, ANewCodeReplacesTheEarlierOne) {
  ASSERT_EQ(requestCode("cashier@uzima.example").status, 200);
  const std::string first = lastCode();
  ASSERT_EQ(requestCode("cashier@uzima.example").status, 200);
  const std::string second = lastCode();
  if (first != second) {
    EXPECT_EQ(validate(first).status, 400);
  }
  EXPECT_EQ(validate(second).status, 200);
}

TEST_P(PasswordReset, UnknownAddressGetsTheSameAnswerAndNoMail) {
  const Answer known = requestCode("owner@baraka.example");
  const Answer unknown = requestCode("nobody@baraka.example");
  EXPECT_EQ(unknown.status, known.status);
  EXPECT_EQ(unknown.body, known.body);
  EXPECT_EQ(server().outbox().size(), 1u);
  EXPECT_EQ(requestCode("not an address").status, 400);
}

TEST_P(PasswordReset, CodeMailsAndWrongCodesAreRateLimited) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(requestCode("owner@kilele.example").status, 200);
  EXPECT_EQ(requestCode("owner@kilele.example").status, 429);
  EXPECT_EQ(server().outbox().size(), 3u);

  const std::string code = lastCode();
  const std::string wrong = code == "999999" ? "999998" : "999999";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(validate(wrong).status, 400);
  // Even the right code waits now: guessing cannot go on.
  EXPECT_EQ(validate(code).status, 429);
  EXPECT_EQ(change(code, "whatever").status, 429);
}

SELVARINEX_ON_BOTH_ENGINES(PasswordReset);

}  // namespace
}  // namespace selvarinex::server::testing
