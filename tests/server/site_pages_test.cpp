#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

TEST(SitePages, HomeAndLegalPagesAreServedAtTheRoot) {
  TestServer server;
  ApiClient client = server.api();
  for (const auto& [path, heading] : std::vector<std::pair<std::string, std::string>>{
           {"/", "<h1>Run your pharmacy"}, {"/terms-and-conditions", "<h1>Terms of Service"}, {"/privacy", "<h1>Privacy Policy"}}) {
    const Answer page = client.getRaw(path);
    EXPECT_EQ(page.status, 200) << path;
    EXPECT_NE(page.body.find(heading), std::string::npos) << path;
  }
  EXPECT_EQ(client.getRaw("/health").json()["status"], "ok");
  EXPECT_EQ(client.getRaw("/privacy/").status, 404);
}

}  // namespace
}  // namespace selvarinex::server::testing
