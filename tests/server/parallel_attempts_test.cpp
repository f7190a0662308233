#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// Many request threads, so guesses really arrive together, and a password check that takes a few
// milliseconds, as a real one does, so they are all in flight at once.
class ParallelAttempts : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override {
    return {.seedDemoAccounts = true, .adjust = [](ServerOptions& options) {
              options.threads = 16;
              options.passwordCost = PasswordCost{2, 8u << 20};
            }};
  }
};

struct Guessing {
  std::string what;
  std::function<Answer(ApiClient&)> guess;
  int refusedAs;  // the status of a guess that was judged and found wrong
  int limit;
};

// Each attempt is counted before it is judged: however many arrive at once from one address, no
// more than the limit are judged.
TEST_P(ParallelAttempts, FortyGuessesAtOnceAreHeldToTheLimit) {
  const std::vector<Guessing> cases{
      {"password", [](ApiClient& api) {
         return api.post("/auth/login?agent", Json{{"email", "manager@uzima.example"}, {"password", "guess"}});
       }, 401, 5},
      {"reset code", [](ApiClient& api) { return api.post("/auth/validateToken?token=000000"); }, 400, 5},
  };
  constexpr int kGuesses = 40;
  for (const Guessing& guessing : cases) {
    std::vector<int> statuses(kGuesses);
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i) {
      guessers.emplace_back([&, i] {
        ApiClient client(server().port());
        // The listener's backlog is small: on a busy machine a connection in such a burst may not be
        // taken in time. A guess that never arrived is sent again.
        for (int tries = 0; tries < 3 && statuses[i] == 0; ++tries) statuses[i] = guessing.guess(client).status;
      });
    }
    for (auto& guesser : guessers) guesser.join();
    const auto judged = std::count(statuses.begin(), statuses.end(), guessing.refusedAs);
    const auto held = std::count(statuses.begin(), statuses.end(), 429);
    EXPECT_EQ(judged, guessing.limit) << guessing.what;
    EXPECT_EQ(judged + held, kGuesses) << guessing.what << ": " << ::testing::PrintToString(statuses);
  }
}

SELVARINEX_ON_BOTH_ENGINES(ParallelAttempts);

}  // namespace
}  // namespace selvarinex::server::testing
