/*
 * Posts feedback to the server and then checks what it kept, through the three places it can show
 * up: the table, the folder of screenshots and the listing printed for the operator. The feedback
 * helper builds a request body and send posts it with a given token. Refused bodies must leave
 * table and folder empty, while accepted ones must come back from the listing, the picture byte
 * for byte.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/app/feedback_listing.h"
#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Only the opening signature is that of a PNG; plain text follows. It is accepted below, so the
// server does not require a picture that can be decoded.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";

std::string base64(const std::string& bytes) {
  // The length from libsodium includes a terminating zero, which the resize below removes: 3 bytes
  // need 5 characters here and end up as 4. The variant must be the same in both calls, or the
  // buffer size may not fit.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

// The text is Json rather than a string so that a test can send a number in its place.
Json feedback(const Json& text, const Json& screenshot = nullptr) {
  return Json{{"text", text}, {"route", "/settings"}, {"version", "1.0.5"}, {"screenshot", screenshot}};
}

// The count is of pieces, not bytes: 5001 times a two-byte character makes 10,002 bytes but 5,001
// characters.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class Feedback : public TradeTest {
 protected:
  Answer send(const Json& body, const std::string& bearer) { return api().post("/feedback", body, bearer); }
  long long stored() { return server().scalar("SELECT COUNT(*) FROM feedback"); }
  long long screenshots() {
    const auto folder = server().dataDir() / "feedback";
    // The folder may not exist before a first screenshot is stored, and iterating over a missing
    // folder would throw.
    if (!std::filesystem::exists(folder)) return 0;
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  }
  std::string listing() {
    Connection connection = server().database().connect();
    std::ostringstream out;
    printFeedback(connection, server().dataDir(), 0, out);
    return out.str();
  }
};

TEST_P(Feedback, RefusalsSayWhyAndStoreNothing) {
  struct Case {
    std::string what;
    Json body;
    bool signedIn;
    int status;
    std::string says;
  };
  // The oversized picture starts with a valid signature, so its size alone is at fault: 5,242,880
  // bytes plus the 21 of kPng. It gets 413, where the other signed-in cases get 400.
  const std::vector<Case> cases{
      {"no token", feedback("It crashed"), false, 401, ""},
      {"empty", feedback(""), true, 400, "empty"},
      {"only spaces", feedback("  \n "), true, 400, "empty"},
      {"5,001 characters", feedback(repeated("a", 5001)), true, 400, "5001 characters"},
      {"5,001 characters of two bytes", feedback(repeated("\xC3\xA9", 5001)), true, 400, "5001 characters"},
      {"text not text", feedback(42), true, 400, "'text'"},
      {"a screenshot that is not a PNG", feedback("Look", base64("GIF89a picture")), true, 400, "not a PNG"},
      {"a screenshot that is not base64", feedback("Look", "&&&&"), true, 400, "not base64"},
      {"a screenshot over 5 MB", feedback("Look", base64(kPng + std::string(5 * 1024 * 1024, 'x'))), true, 413,
       "5 MB"},
      {"an unknown key", Json{{"text", "Hi"}, {"route", "/"}, {"version", "1"}, {"rating", 5}}, true, 400, "rating"},
  };
  for (const auto& c : cases) {
    const Answer answer = send(c.body, c.signedIn ? token(kOwner) : std::string());
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    EXPECT_NE(answer.body.find("\"message\""), std::string::npos) << c.what;
    EXPECT_NE(answer.body.find(c.says), std::string::npos) << c.what << ": " << answer.body;
  }
  // Counted once after all the cases, so a single one that stored something is enough to fail.
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(screenshots(), 0);
}

TEST_P(Feedback, AnAcceptedOneIsListedForTheOperatorWithItsScreenshot) {
  // 5,000 characters is the most, counted as characters rather than bytes.
  const Answer longest = send(feedback(repeated("\xC3\xA9", 5000)), token(kManager));
  ASSERT_EQ(longest.status, 200) << longest.body;
  const Answer answer = send(feedback("The total is wrong\nafter a discount", base64(kPng)), token(kOwner));
  ASSERT_EQ(answer.status, 200) << answer.body;

  const std::string list = listing();
  // Each line of the text is indented by four spaces in the listing, including those after a line
  // break.
  for (const std::string part : {"Uzima Pharmacy", kOwner, kManager, "route /settings", "version 1.0.5",
                                 "    The total is wrong\n    after a discount", "screenshot: none"})
    EXPECT_NE(list.find(part), std::string::npos) << part << " in\n" << list;
  // Searching with the folder in the text skips the entry that has no screenshot. "screenshot: "
  // is 12 characters long, so the path starts at at + 12 and runs to the end of the line.
  const auto at = list.find("screenshot: " + (server().dataDir() / "feedback").string() + "/");
  ASSERT_NE(at, std::string::npos) << list;
  const std::string path = list.substr(at + 12, list.find('\n', at) - at - 12);
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kPng) << path;

  // A date without a time means midnight at its start.
  EXPECT_EQ(parseFeedbackSince("2999-01-01"), parseFeedbackSince("2999-01-01T00:00:00"));
  EXPECT_FALSE(parseFeedbackSince("yesterday"));
}

TEST_P(Feedback, TenAnHourFromOneUser) {
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(send(feedback("Note " + std::to_string(i)), token(kOwner)).status, 200) << i;
  const Answer eleventh = send(feedback("Note 11"), token(kOwner));
  EXPECT_EQ(eleventh.status, 429);
  EXPECT_NE(eleventh.body.find("at most 10"), std::string::npos) << eleventh.body;
  EXPECT_EQ(send(feedback("From a colleague"), token(kManager)).status, 200);  // counted per user
  // Ten from the owner and one from the manager make 11, so the refused note was not stored.
  EXPECT_EQ(stored(), 11);
}

SELVARINEX_ON_BOTH_ENGINES(Feedback);

}  // namespace
}  // namespace selvarinex::server::testing
