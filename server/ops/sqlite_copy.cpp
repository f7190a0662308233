/*
 * Copies a live SQLite database through the online backup API, converts a copy to rollback-journal
 * mode and runs SQLite's own integrity check on a file. Each public function opens its own
 * connections through the same helper, and owning handles close them on return or on an exception.
 * Copying and settling report failure by throwing BackupRefused, while the integrity check gives
 * most of its findings back as text. A copy should be settled only after the copying function has
 * returned, when its connections are closed.
 */
#include "server/ops/sqlite_copy.h"

#include <soci/sqlite3/soci-sqlite3.h>  // SQLite's API, in namespace sqlite_api

#include <chrono>
#include <memory>
#include <thread>

#include "server/ops/backup_error.h"

namespace selvarinex::server {

namespace {
using Handle = std::unique_ptr<sqlite_api::sqlite3, decltype(&sqlite_api::sqlite3_close)>;

// Wraps the connection in a Handle before looking at the result, because SQLite usually allocates
// a connection even when opening fails and that one must be closed too. The pointer stays null
// only when SQLite had no memory for it, so the message then comes from the result code instead of
// the connection.
Handle open(const std::filesystem::path& file, int flags) {
  sqlite_api::sqlite3* raw = nullptr;
  const int result = sqlite_api::sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Handle handle(raw, &sqlite_api::sqlite3_close);
  if (result != SQLITE_OK)
    throw BackupRefused("cannot open the SQLite database " + file.string() + ": " +
                        (raw ? sqlite_api::sqlite3_errmsg(raw) : sqlite_api::sqlite3_errstr(result)));
  // Calls that meet another connection's lock wait up to ten seconds before they report
  // SQLITE_BUSY.
  sqlite_api::sqlite3_busy_timeout(raw, 10'000);
  return handle;
}

void execute(sqlite_api::sqlite3* database, const char* sql) {
  char* message = nullptr;
  if (sqlite_api::sqlite3_exec(database, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is copied first because SQLite allocated it, and it must be released with
    // sqlite3_free before the throw.
    const std::string reason = message ? message : "unknown error";
    sqlite_api::sqlite3_free(message);
    throw BackupRefused(std::string("SQLite refused ") + sql + ": " + reason);
  }
}
}  // namespace

void copySqliteDatabase(const std::filesystem::path& source, const std::filesystem::path& copy) {
  // Read-write so SQLite may use the live database's shared memory index of its WAL; nothing is written.
  Handle from = open(source, SQLITE_OPEN_READWRITE);
  Handle to = open(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite_api::sqlite3_backup* backup = sqlite_api::sqlite3_backup_init(to.get(), "main", from.get(), "main");
  // A failed start leaves its error on the destination connection, hence to and not from.
  if (!backup) throw BackupRefused(std::string("SQLite cannot start the copy: ") + sqlite_api::sqlite3_errmsg(to.get()));
  int result = SQLITE_OK;
  // All pages in one step: one read transaction, so no write in between makes the copy start over.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The -1 asks for all remaining pages, so success is SQLITE_DONE. Busy and locked are the
    // passing results worth another try; anything else ends the loop.
    result = sqlite_api::sqlite3_backup_step(backup, -1);
    if (result != SQLITE_BUSY && result != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Finishing comes before the result is examined, so the backup object is released on failure as
  // well and both connections can close.
  sqlite_api::sqlite3_backup_finish(backup);
  if (result != SQLITE_DONE)
    throw BackupRefused(std::string("SQLite could not copy the database: ") + sqlite_api::sqlite3_errstr(result));
}

void settleSqliteCopy(const std::filesystem::path& copy) {
  Handle database = open(copy, SQLITE_OPEN_READWRITE);
  execute(database.get(), "PRAGMA journal_mode=DELETE");
}

std::string sqliteIntegrity(const std::filesystem::path& file) {
  Handle database = open(file, SQLITE_OPEN_READONLY);
  sqlite_api::sqlite3_stmt* raw = nullptr;
  if (sqlite_api::sqlite3_prepare_v2(database.get(), "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
    return std::string("cannot check: ") + sqlite_api::sqlite3_errmsg(database.get());
  // Declared after the connection so that it is finalized first; sqlite3_close refuses a
  // connection that still has statements.
  std::unique_ptr<sqlite_api::sqlite3_stmt, decltype(&sqlite_api::sqlite3_finalize)> statement(raw, &sqlite_api::sqlite3_finalize);
  std::string found;
  int result = SQLITE_ROW;
  // A sound database yields the single row "ok". Several problems come one per row and are joined,
  // as in "first; second".
  while ((result = sqlite_api::sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite_api::sqlite3_column_text(statement.get(), 0));
    if (!found.empty()) found += "; ";
    found += text ? text : "";
  }
  if (result != SQLITE_DONE) return std::string("cannot check: ") + sqlite_api::sqlite3_errmsg(database.get());
  return found;
}

}  // namespace selvarinex::server
