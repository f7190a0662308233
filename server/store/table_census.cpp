/*
 * Describes a database on either engine: its tables, their row counts and its newest migration
 * number. The functions that answer these start from tableNames, which picks the catalogue query
 * for the engine. For several answers to describe one moment, a SnapshotRead must be alive on the
 * same connection around the calls.
 */
#include "server/store/table_census.h"

#include <algorithm>
#include <vector>

#include "server/store/row_reader.h"

namespace selvarinex::server {

namespace {
std::vector<std::string> tableNames(Connection& connection) {
  const char* query = connection.engine() == Engine::Sqlite
                          ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
                            " ORDER BY name"
                          : "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename";
  std::vector<std::string> names;
  soci::rowset<soci::row> rows = (connection.sql().prepare << query);
  for (const auto& row : rows) names.push_back(RowReader(row).text());
  return names;
}

// Inner double quotes are doubled, as SQL requires: a"b becomes "a""b".
std::string quotedIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}
}  // namespace

std::map<std::string, long long> rowCountsPerTable(Connection& connection) {
  std::map<std::string, long long> counts;
  for (const auto& table : tableNames(connection)) {
    soci::row row;
    connection.sql() << "SELECT COUNT(*) FROM " + quotedIdentifier(table), soci::into(row);
    counts[table] = RowReader(row).integer();
  }
  return counts;
}

long long highestAppliedMigration(Connection& connection) {
  const auto tables = tableNames(connection);
  // Querying a table that does not exist would fail, so its absence is checked first and gives 0.
  if (std::find(tables.begin(), tables.end(), "schema_migrations") == tables.end()) return 0;
  soci::row row;
  connection.sql() << "SELECT MAX(version) FROM schema_migrations", soci::into(row);
  // MAX over an empty table answers one row holding NULL, which also becomes 0.
  return RowReader(row).optionalInteger().value_or(0);
}

bool holdsTables(Connection& connection) { return !tableNames(connection).empty(); }

// The connection must not already be in a transaction. A plain BEGIN on SQLite takes no lock yet,
// so the view is fixed by the first read that follows.
SnapshotRead::SnapshotRead(Connection& connection) : connection_(connection) {
  connection_.sql() << (connection_.engine() == Engine::Postgres ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"
                                                                  : "BEGIN");
}

SnapshotRead::~SnapshotRead() {
  try {
    // The transaction is only for reading, so a rollback loses nothing. An exception leaving a
    // destructor would end the program.
    connection_.sql() << "ROLLBACK";
  } catch (...) {
    // A broken connection has nothing open any more.
  }
}

std::string SnapshotRead::exportedName() {
  std::string name;
  // Another session can take up the snapshot only while this transaction is open, so this object
  // must still be alive when pg_dump does so.
  connection_.sql() << "SELECT pg_export_snapshot()", soci::into(name);
  return name;
}

}  // namespace selvarinex::server
