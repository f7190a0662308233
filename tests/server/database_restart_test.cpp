#include <gtest/gtest.h>

#include <soci/postgresql/soci-postgresql.h>

#include "server/store/postgres_url.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

// PostgreSQL restarts or drops our connections: the service must come back without a restart.
TEST(DatabaseConnections, RecoverAfterPostgresDropsThem) {
  if (!TestServer::postgresAvailable()) GTEST_SKIP() << "SELVARINEX_TEST_PG is not set";
  TestServer server(TestServerOptions{.engine = Engine::Postgres, .seedDemoAccounts = true});
  ApiClient api = server.api();
  const std::string token = api.tokenFor("owner@uzima.example");
  ASSERT_EQ(api.get("/branch/all", token).status, 200);

  std::string database;
  {
    Connection connection = server.database().connect();
    connection.sql() << "SELECT current_database()", soci::into(database);
  }
  soci::session admin(soci::postgresql, postgresKeywordConnectString(std::getenv("SELVARINEX_TEST_PG")));
  admin << "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = :name", soci::use(database);

  // Each pooled connection may fail once (with a JSON 500), then it is connected again.
  int answered = 0;
  for (int attempt = 0; attempt < 20 && answered < 5; ++attempt) {
    const Answer answer = api.get("/branch/all", token);
    if (answer.status == 200) {
      ++answered;
    } else {
      EXPECT_EQ(answer.status, 500);
      answered = 0;
    }
  }
  EXPECT_EQ(answered, 5);
}

}  // namespace
}  // namespace selvarinex::server::testing
