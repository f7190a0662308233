#pragma once

#include <string>
#include <vector>

#include "server/store/database.h"

namespace spdlog {
class logger;
}

namespace selvarinex::server {

// One numbered schema change: "0001_accounts" with its SQL. The files live in store/migrations/
// and are compiled in. Statements end with ";" at the end of a line. Two words differ between the
// engines and are written as placeholders: {{ID}} (an auto-numbered primary key) and {{BLOB}}.
struct MigrationSource {
  std::string name;
  std::string sql;
};

std::vector<MigrationSource> embeddedMigrations();

std::string dialectSql(const std::string& sql, Engine engine);
std::vector<std::string> splitStatements(const std::string& sql);

// The number of the newest migration given: the schema this build expects.
long long newestMigrationNumber(const std::vector<MigrationSource>& migrations = embeddedMigrations());

// True while a process holds the migration lock (PostgreSQL; migrate() holds it for its whole
// transaction). SQLite migrates inside its write lock, so there it is always false.
bool migrationsRunning(Connection& connection);

// Applies every migration not applied yet, in number order, in one transaction. Safe when several
// server processes start together on one PostgreSQL database. Returns how many were applied.
int migrate(Database& database, spdlog::logger& log,
            const std::vector<MigrationSource>& migrations = embeddedMigrations());

}  // namespace selvarinex::server
