#include "server/store/database.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include "server/store/postgres_url.h"

namespace selvarinex::server {

namespace {
// A pooled session serves one request at a time, so SQLite's own lock around every call on a
// connection (a mutex taken per column read) only costs time. Must come before SQLite's first use in
// the process; when something opened a database earlier, the call fails and the lock stays.
void dropPerConnectionLocks() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite_api::sqlite3_config(SQLITE_CONFIG_MULTITHREAD); });
}

void openSqlite(soci::session& sql, const std::filesystem::path& file) {
  // Quoted so a data folder with spaces still works.
  sql.open(soci::sqlite3, "db=\"" + file.string() + "\" timeout=10");
  std::string journalMode;
  sql << "PRAGMA journal_mode=WAL", soci::into(journalMode);
  int busyTimeout = 0;
  sql << "PRAGMA busy_timeout=10000", soci::into(busyTimeout);
  sql << "PRAGMA foreign_keys=ON";
  // A sale the counter was told about must survive a power cut: every commit reaches the disk.
  sql << "PRAGMA synchronous=FULL";
}
}  // namespace

Database::Database(const DatabaseTarget& target, std::size_t poolSize)
    : engine_(target.engine), poolSize_(poolSize), pool_(poolSize) {
  if (engine_ == Engine::Sqlite && target.sqliteFile.has_parent_path())
    std::filesystem::create_directories(target.sqliteFile.parent_path());
  if (engine_ == Engine::Sqlite) dropPerConnectionLocks();
  for (std::size_t i = 0; i < poolSize; ++i) {
    soci::session& sql = pool_.at(i);
    if (engine_ == Engine::Sqlite)
      openSqlite(sql, target.sqliteFile);
    else
      sql.open(soci::postgresql, postgresKeywordConnectString(target.postgresUrl));
  }
}

Database::~Database() = default;

Connection Database::connect() {
  const bool allTaken = leased_.fetch_add(1) >= poolSize_;
  Connection::Lease lease(&leased_);
  const auto asked = std::chrono::steady_clock::now();
  Connection connection(pool_, engine_);
  connection.lease_ = std::move(lease);
  if (allTaken) {
    ++waits_;
    waitNanoseconds_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - asked).count();
  }
  return connection;
}

PoolFigures Database::poolFigures() const {
  return {poolSize_, std::min(leased_.load(), poolSize_), waits_.load(), static_cast<double>(waitNanoseconds_.load()) / 1e9};
}

Connection::Connection(soci::connection_pool& pool, Engine engine)
    : session_(std::make_unique<soci::session>(pool)), engine_(engine) {
  // A PostgreSQL restart breaks the pooled connections; the first request on a broken one fails,
  // and the next one to borrow it connects again.
  if (engine_ == Engine::Postgres) {
    auto* backend = static_cast<soci::postgresql_session_backend*>(session_->get_backend());
    if (backend && PQstatus(backend->conn_) != CONNECTION_OK) session_->reconnect();
  }
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.sql() << (connection_.engine() == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.sql() << "ROLLBACK";
  } catch (...) {
    // The connection is already broken; nothing is committed either way.
  }
}

void Transaction::commit() {
  connection_.sql() << "COMMIT";
  open_ = false;
}

}  // namespace selvarinex::server
