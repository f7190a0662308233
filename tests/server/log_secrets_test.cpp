#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class LogSecrets : public ServerTest {};

// Runs every account request that carries a secret, then searches the server's whole log for them.
TEST_P(LogSecrets, LogHoldsNoPasswordTokenOrCode) {
  const std::string email = "secret.keeper@logs.example";
  const std::string signUpPassword = "Pw-signup-7f3a9c";
  const std::string wrongPassword = "Pw-wrong-55d1be";
  const std::string formPassword = "Pw-form-0b8e2d";
  const std::string newPassword = "Pw-reset-91c2e&x=1";
  std::vector<std::string> secrets{signUpPassword, wrongPassword, formPassword, newPassword, "Pw-reset-91c2e"};

  Json registration{{"first_name", "Secret"}, {"last_name", "Keeper"},     {"email", email},
                    {"password", signUpPassword}, {"phone", "0700123456"}, {"userType", "DISTRIBUTOR"},
                    {"country", "KENYA"},     {"business_name", "Logs Ltd"}, {"business_address", "Log Lane"}};
  const Answer signedUp = api().post("/auth/signup", registration);
  ASSERT_EQ(signedUp.status, 200) << signedUp.body;
  secrets.push_back(signedUp.json()["accessToken"]);

  EXPECT_EQ(api().post("/auth/login?agent", Json{{"email", email}, {"password", wrongPassword}}).status, 401);
  // A form-encoded body, as a misconfigured client might send it.
  EXPECT_EQ(family(api().postRaw("/auth/login?agent", "email=" + email + "&password=" + formPassword, {},
                                 "application/x-www-form-urlencoded")
                       .status),
            4);
  const std::string token = api().tokenFor(email, signUpPassword);
  secrets.push_back(token);
  EXPECT_EQ(api().post("/users/profile/edit", Json{{"first_name", "Kept"}}, token).status, 200);
  EXPECT_EQ(api().get("/branch/all", "not-a-real-token-4411").status, 401);
  secrets.push_back("not-a-real-token-4411");

  ASSERT_EQ(api().post("/auth/resetPassword?email=" + httplib::detail::encode_query_param(email)).status, 200);
  std::smatch found;
  const std::string mail = server().outbox().at(0);
  ASSERT_TRUE(std::regex_search(mail, found, std::regex("code is ([0-9]{6})")));
  const std::string code = found[1];
  secrets.push_back(code);
  EXPECT_EQ(api().post("/auth/validateToken?token=" + code).status, 200);
  EXPECT_EQ(api().post("/auth/changePassword?token=" + code +
                       "&password=" + httplib::detail::encode_query_param(newPassword))
                .status,
            200);
  secrets.push_back(api().tokenFor(email, newPassword));

  const std::string log = server().logText();
  // The log did record the requests, with the secrets blanked out.
  EXPECT_NE(log.find("POST /api/auth/changePassword?token=[redacted]&password=[redacted] 200"), std::string::npos)
      << log;
  EXPECT_NE(log.find("POST /api/auth/login?agent 401"), std::string::npos) << log;
  for (const auto& secret : secrets) {
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
    EXPECT_EQ(log.find(httplib::detail::encode_query_param(secret)), std::string::npos) << secret;
  }
  EXPECT_EQ(log.find(email), std::string::npos) << "the log holds the address";
  EXPECT_EQ(log.find("secret.keeper"), std::string::npos);
}

// A request path is the caller's text: a line break in it must not start a line of the log that
// looks like the server's own, and terminal codes must not reach whoever reads the log.
TEST_P(LogSecrets, RequestsCannotForgeLogLines) {
  const std::string forged = "2025-01-01 00:00:00.000 info 10.0.0.1 POST /api/auth/login FORGED 200";
  const std::string path = "/api/caf%C3%A9%0a" + httplib::detail::encode_query_param(forged) + "%0d%00%1b[2J%7f%c2%85";
  EXPECT_EQ(api().getRaw(path).status, 404);

  // The request is logged once its answer is on its way, so the answer may arrive first.
  std::string log = server().logText();
  for (int wait = 0; wait < 500 && log.find("FORGED") == std::string::npos; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    log = server().logText();
  }
  EXPECT_NE(log.find("GET /api/café\\x0a" + forged + "\\x0d\\x00\\x1b[2J\\x7f\\xc2\\x85 404"), std::string::npos)
      << log;
  std::istringstream lines(log);
  int forgedLines = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind(forged, 0), 0u) << "a line of the log begins with the forged text: " << line;
    forgedLines += line.find("FORGED") != std::string::npos;
    for (const char c : line)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << "a control character in: " << line;
  }
  EXPECT_EQ(forgedLines, 1);
}

SELVARINEX_ON_BOTH_ENGINES(LogSecrets);

}  // namespace
}  // namespace selvarinex::server::testing
