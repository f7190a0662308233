/*
 * Restores a backup archive into an empty data folder and, for PostgreSQL, an empty database, then
 * reports how the row counts compare. All checks run before the first write; after that a guard
 * object undoes the folder unless the last step is reached. The order of extraction, database
 * restore, counting and migration matters, since each step works on what the one before it left.
 */
#include "server/ops/restore.h"

#include <spdlog/spdlog.h>

#include <iomanip>
#include <set>

#include "server/app/service.h"
#include "server/ops/archive_check.h"
#include "server/ops/backup_contents.h"
#include "server/ops/backup_error.h"
#include "server/ops/postgres_tools.h"
#include "server/ops/temporary_folder.h"
#include "server/store/migrations.h"
#include "server/store/table_census.h"

namespace selvarinex::server {

namespace {
// An absent folder counts as empty. One that exists but cannot be listed makes is_empty throw,
// which stops the restore before it writes.
bool holdsAnything(const std::filesystem::path& folder) {
  std::error_code missing;
  return std::filesystem::exists(folder, missing) && !std::filesystem::is_empty(folder);
}

// Every refusal that needs no writing, in the order an operator would fix them.
void refuseUnlessRestorable(const BackupManifest& manifest, const ServerOptions& target) {
  if (manifest.migration > newestMigrationNumber())
    throw BackupRefused("the archive's database has migration " + std::to_string(manifest.migration) +
                        ", newer than this server knows (" + std::to_string(newestMigrationNumber()) +
                        "): restore it with the server that wrote it (" + manifest.serverVersion + ") or a newer one");
  if (manifest.engine == Engine::Sqlite && !target.databaseUrl.empty())
    throw BackupRefused("the archive holds a SQLite database; restore it without --database");
  if (manifest.engine == Engine::Postgres && target.databaseUrl.empty())
    throw BackupRefused("the archive holds a PostgreSQL database; give --database with the URL of an empty database");
  // Both database names are counted, whatever the engine, so an archive with two databases is
  // refused. The count alone is not enough: a SQLite manifest listing only the PostgreSQL dump
  // also reaches 1, and is caught by the search for the expected name.
  std::size_t databases = 0;
  for (const auto& member : manifest.members) {
    // The path is not used here; the call is made for the exception it throws.
    restoredPath(target.dataDir, member.name);  // refuses a name no backup writes
    if (member.name == kSqliteMember || member.name == kPostgresMember) ++databases;
  }
  const char* expected = manifest.engine == Engine::Sqlite ? kSqliteMember : kPostgresMember;
  if (databases != 1 || std::none_of(manifest.members.begin(), manifest.members.end(),
                                     [&](const BackupMember& member) { return member.name == expected; }))
    throw BackupRefused(std::string("the archive does not hold its database as ") + expected);
}

// Removes what a failed restore wrote: the folder it made, or what it put into an empty one.
class WrittenFolder {
 public:
  // Whether the folder existed must be noted before it is created, because the destructor decides
  // by it what to remove. Permissions are replaced even on a folder that was already there,
  // leaving access to its owner alone.
  explicit WrittenFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    made_ = !std::filesystem::exists(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  }
  // Runs during exception unwinding too, so errors in the clean-up are dropped and the original
  // failure is the one reported.
  ~WrittenFolder() {
    if (kept_) return;
    std::error_code ignored;
    if (made_) {
      std::filesystem::remove_all(folder_, ignored);
      return;
    }
    // The folder was there before the restore, so only its contents go. Removing all of them is
    // justified by the caller's check that it was empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }
  WrittenFolder(const WrittenFolder&) = delete;
  WrittenFolder& operator=(const WrittenFolder&) = delete;
  // Until this is called, leaving the scope by any path undoes the restore's files.
  void keep() { kept_ = true; }

 private:
  std::filesystem::path folder_;
  bool made_ = false;
  bool kept_ = false;
};
}  // namespace

RestoreReport restoreBackup(const std::filesystem::path& archive, const ServerOptions& target, spdlog::logger& log) {
  // Comes first because it needs no reading of the archive, and the guard created later relies on
  // it.
  if (holdsAnything(target.dataDir))
    throw BackupRefused(target.dataDir.string() + " is not empty: a restore goes into a new or empty folder");
  RestoreReport report;
  report.manifest = checkArchive(archive);
  refuseUnlessRestorable(report.manifest, target);
  const DatabaseTarget databaseTarget = databaseTargetFor(target);
  // The connection lives only inside this block, so it is gone before pg_restore starts its own.
  if (databaseTarget.engine == Engine::Postgres) {
    Database database(databaseTarget, 1);
    Connection connection = database.connect();
    if (holdsTables(connection))
      throw BackupRefused("the database at --database already holds tables: a restore goes into an empty database");
  }

  // From here on things are written.
  WrittenFolder folder(target.dataDir);
  // Declared after the guard and therefore destroyed before it. Lying inside the data folder, the
  // staging folder also falls under the guard's clean-up.
  const TemporaryFolder staging(target.dataDir, ".restore-");
  const auto dump = staging.path() / "selvarinex.pgdump";
  // The PostgreSQL dump is sent to staging, as restoredPath has no place for it; other members go
  // straight to their final paths. A SQLite database is thus in place once extraction ends.
  extractArchive(archive, report.manifest, [&](const std::string& member) -> std::optional<std::filesystem::path> {
    if (member == kPostgresMember) return dump;
    return restoredPath(target.dataDir, member);
  });
  if (databaseTarget.engine == Engine::Postgres) restorePostgres(target.databaseUrl, dump);

  Database database(databaseTarget, 1);
  {
    Connection connection = database.connect();
    // Counted before migrate(), which may add tables or rows and would make a faithful copy look
    // different from the manifest.
    report.restoredRowCounts = rowCountsPerTable(connection);
  }
  report.migrationsApplied = migrate(database, log);
  // Comes after the migrations so that a failure in them also clears the folder. The guard covers
  // files only, not what pg_restore has put into a PostgreSQL database.
  folder.keep();
  return report;
}

void printRestoreReport(const RestoreReport& report, std::ostream& out) {
  // The union of both sides, so a table missing from either one still gets its row.
  std::set<std::string> tables;
  for (const auto& [table, rows] : report.manifest.rowCounts) tables.insert(table);
  for (const auto& [table, rows] : report.restoredRowCounts) tables.insert(table);
  // Starts at the length of the heading "table", so short table names cannot push the columns out
  // of line.
  std::size_t width = 5;
  for (const auto& table : tables) width = std::max(width, table.size());
  out << std::left << std::setw(static_cast<int>(width)) << "table" << std::right << std::setw(12) << "backup"
      << std::setw(12) << "restored" << "\n";
  // A dash keeps a missing table apart from an empty one: "-" against "0" is marked as differing,
  // in agreement with countsMatch().
  const auto shown = [](const std::map<std::string, long long>& counts, const std::string& table) {
    const auto found = counts.find(table);
    return found == counts.end() ? std::string("-") : std::to_string(found->second);
  };
  for (const auto& table : tables) {
    const std::string before = shown(report.manifest.rowCounts, table);
    const std::string after = shown(report.restoredRowCounts, table);
    out << std::left << std::setw(static_cast<int>(width)) << table << std::right << std::setw(12) << before
        << std::setw(12) << after << (before == after ? "" : "  DIFFERS") << "\n";
  }
  out << "Backup of " << report.manifest.serverVersion << " (migration " << report.manifest.migration << ", "
      << (report.manifest.engine == Engine::Sqlite ? "SQLite" : "PostgreSQL") << "); " << report.migrationsApplied
      << " migration(s) applied since.\n";
}

}  // namespace selvarinex::server
