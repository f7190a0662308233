/*
 * Tests the provider that holds the list of branches for the signed-in session. It waits without a
 * request until `signIn`, then fetches with the session's token and branch id and turns the answer
 * into data or an error. A change of branch replaces the service, and an answer to the old one
 * must not reach the new one.
 */
#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

// The third branch has a null name and no business, so a list with such gaps must still parse.
const QByteArray kBranches = R"([
  {"id": 11, "name": "Main", "main": true, "latitude": "-1.28", "longitude": "36.82",
   "business": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY"}},
  {"id": 12, "name": "Westlands", "main": false, "business": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY"}},
  {"id": 13, "name": null}
])";

class BranchNotifierTest : public SessionTest {
 protected:
  // The callback is empty because the watch itself is what matters here.
  BranchNotifierTest() { container().watch(branchesServiceProvider, &page, [] {}); }

  // Reads the current service at each call, so the result can be a different object after a branch
  // switch.
  std::shared_ptr<BranchNotifier> branches() { return container().read(branchesServiceProvider); }


  QObject page;  // keeps the list watched, as the open switcher does
};

TEST_F(BranchNotifierTest, WaitsForASessionThenFetchesTheBranchesOfItsBranch) {
  EXPECT_TRUE(branches()->state().isLoading());
  EXPECT_TRUE(http->requests().isEmpty());

  signIn();
  const auto& request = http->lastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url.toString().toUtf8(), backend("/branch/all"));
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(request.header("X-Branch-Id"), "11");

  http->respondLast(200, kBranches);
  const BranchList* list = branches()->state().dataOrNull();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[1].name, "Westlands");
  EXPECT_EQ((*list)[1].business->name, "Uzima Pharmacy");
  EXPECT_EQ((*list)[2].name, std::nullopt);
}

TEST_F(BranchNotifierTest, AFailedFetchBecomesTheErrorValue) {
  struct Case {
    const char* what;
    std::function<void(platform::FakeHttpTransport&)> answer;
  };
  // `failSocket` takes an index, and the newest request is at size minus one. In the last case a
  // single name of the wrong type fails the whole list instead of being skipped.
  const Case cases[] = {
      {"socket", [](auto& h) { h.failSocket(int(h.requests().size()) - 1); }},
      {"status", [](auto& h) { h.respondLast(500, R"({"message":"down"})"); }},
      {"not a list", [](auto& h) { h.respondLast(200, R"({"id": 11})"); }},
      {"one bad element", [](auto& h) { h.respondLast(200, R"([{"id": 11, "name": 5}])"); }},
  };
  signIn();
  for (const Case& c : cases) {
    // The first case uses the fetch that `signIn` started; the later ones need a new one.
    // Comparing with a `std::string` compares the text, not the pointers.
    if (c.what != std::string("socket")) container().invalidate(branchesServiceProvider);
    ASSERT_TRUE(http->isPending(int(http->requests().size()) - 1)) << c.what;
    c.answer(*http);
    EXPECT_TRUE(branches()->state().hasError()) << c.what;
  }
}

TEST_F(BranchNotifierTest, SwitchingBranchFetchesAgainForTheNewBranch) {
  signIn();
  // Kept because `respondLast` will mean the new branch's request after the switch.
  const int first = int(http->requests().size()) - 1;
  // Holding the old service also keeps its address in use, so the new one cannot be given the same
  // address and the comparison below is sound.
  auto before = branches();

  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  westlands.name = "Westlands";
  auth()->changeBranch(westlands);

  auto after = branches();
  EXPECT_NE(after, before);
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"), "12");
  // The test's own reference must go before the events are drained, or the old service would
  // outlive its late answer.
  before.reset();
  platform::testing::drainEvents();  // the old service is gone; its answer must touch nothing
  http->respond(first, 200, kBranches);
  EXPECT_TRUE(after->state().isLoading());
  http->respondLast(200, kBranches);
  EXPECT_TRUE(after->state().hasData());
}

}  // namespace
