#include <gtest/gtest.h>

#include <soci/postgresql/soci-postgresql.h>

#include "server/store/postgres_url.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

class Readiness : public ServerTest {
 protected:
  Answer ready() { return api().getRaw("/ready"); }
};

// A schema behind this build (a process of a newer version is about to migrate, or this one was
// started on an old copy) is not ready; /health still answers.
TEST_P(Readiness, ReadyOnlyWhileTheSchemaIsThisBuilds) {
  EXPECT_EQ(ready().status, 200);
  const long long newest = server().scalar("SELECT MAX(version) FROM schema_migrations");
  std::string name;
  {
    Connection connection = server().database().connect();
    connection.sql() << "SELECT name FROM schema_migrations WHERE version = :v", soci::use(newest), soci::into(name);
    connection.sql() << "DELETE FROM schema_migrations WHERE version = :v", soci::use(newest);
  }
  const Answer behind = ready();
  EXPECT_EQ(behind.status, 503);
  EXPECT_NE(behind.body.find("migrations are pending"), std::string::npos) << behind.body;
  EXPECT_EQ(api().getRaw("/health").status, 200);
  {
    Connection connection = server().database().connect();
    connection.sql() << "INSERT INTO schema_migrations (version, name, applied_at) VALUES (:v, :n, 0)",
        soci::use(newest), soci::use(name);
  }
  EXPECT_EQ(ready().status, 200);
}

// Another process running migrations holds their lock for its whole transaction.
TEST_P(Readiness, NotReadyWhileAnotherProcessMigrates) {
  if (GetParam() != Engine::Postgres) GTEST_SKIP() << "SQLite migrates under its write lock, before listening";
  Database otherProcess(DatabaseTarget::postgres(server().service().options().databaseUrl), 1);
  Connection connection = otherProcess.connect();
  {
    Transaction migrating(connection);
    connection.sql() << "SELECT pg_advisory_xact_lock(727045101)";
    const Answer answer = ready();
    EXPECT_EQ(answer.status, 503);
    EXPECT_NE(answer.body.find("migrations are running"), std::string::npos) << answer.body;
  }
  EXPECT_EQ(ready().status, 200);
}

// The database refusing connections makes the process not ready; it is ready again once the
// database takes connections, without a restart.
TEST_P(Readiness, NotReadyWhileTheDatabaseCannotBeReached) {
  if (GetParam() != Engine::Postgres) GTEST_SKIP() << "a SQLite file cannot go away under the service";
  std::string database;
  {
    Connection connection = server().database().connect();
    connection.sql() << "SELECT current_database()", soci::into(database);
  }
  soci::session admin(soci::postgresql, postgresKeywordConnectString(std::getenv("SELVARINEX_TEST_PG")));
  admin << "ALTER DATABASE " + database + " ALLOW_CONNECTIONS false";
  admin << "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = :name", soci::use(database);
  const Answer answer = ready();
  EXPECT_EQ(answer.status, 503);
  EXPECT_NE(answer.body.find("cannot be reached"), std::string::npos) << answer.body;
  admin << "ALTER DATABASE " + database + " ALLOW_CONNECTIONS true";
  // Each pooled connection may fail once more before it connects again.
  int status = 0;
  for (int attempt = 0; attempt < 20 && status != 200; ++attempt) status = ready().status;
  EXPECT_EQ(status, 200);
}

SELVARINEX_ON_BOTH_ENGINES(Readiness);

}  // namespace
}  // namespace selvarinex::server::testing
