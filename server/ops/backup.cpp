#include "server/ops/backup.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "server/app/service.h"
#include "server/common/clock.h"
#include "server/common/durable_file.h"
#include "server/ops/archive_io.h"
#include "server/ops/backup_contents.h"
#include "server/ops/backup_error.h"
#include "server/ops/postgres_tools.h"
#include "server/ops/server_version.h"
#include "server/ops/sqlite_copy.h"
#include "server/ops/temporary_folder.h"
#include "server/ops/unique_descriptor.h"
#include "server/store/backup_run_store.h"
#include "server/store/table_census.h"

namespace selvarinex::server {

namespace {
// Copies the database into `folder` and fills in what the manifest says about it; gives the copy.
std::filesystem::path copyDatabase(const ServerOptions& options, Database& database, const std::filesystem::path& folder,
                                   BackupManifest& manifest) {
  if (database.engine() == Engine::Sqlite) {
    const auto copy = folder / "selvarinex.db";
    copySqliteDatabase(databaseTargetFor(options).sqliteFile, copy);
    // Counted on the copy itself, so the figures are exactly what the archive holds.
    {
      Database copied(DatabaseTarget::sqlite(copy), 1);
      Connection connection = copied.connect();
      manifest.rowCounts = rowCountsPerTable(connection);
      manifest.migration = highestAppliedMigration(connection);
    }
    settleSqliteCopy(copy);
    return copy;
  }
  const auto dump = folder / "selvarinex.pgdump";
  Connection connection = database.connect();
  SnapshotRead snapshot(connection);
  manifest.rowCounts = rowCountsPerTable(connection);
  manifest.migration = highestAppliedMigration(connection);
  // pg_dump reads the very snapshot the counts were taken in, while this transaction stays open.
  dumpPostgres(options.databaseUrl, snapshot.exportedName(), dump);
  return dump;
}
}  // namespace

BackupManifest writeBackup(const ServerOptions& options, Database& database, const std::filesystem::path& archive,
                           long long nowMs) {
  const auto folder = archive.has_parent_path() ? archive.parent_path() : std::filesystem::path(".");
  std::filesystem::create_directories(folder);
  if (std::filesystem::exists(archive)) throw BackupRefused(archive.string() + " already exists; a backup never replaces one");

  BackupManifest manifest;
  manifest.serverVersion = serverVersion();
  manifest.engine = database.engine();
  manifest.createdAtMs = nowMs;
  // Beside the archive rather than in /tmp: the copy is as large as the database, and the archive's
  // disk was chosen to hold such things.
  const TemporaryFolder staging(folder, ".selvarinex-backup-");
  const auto databaseCopy = copyDatabase(options, database, staging.path(), manifest);

  const auto partial = temporaryNameBeside(archive);
  UniqueDescriptor output(::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (output.get() < 0) throw BackupRefused("cannot write " + partial.string() + ": " + std::strerror(errno));
  try {
    {
      ArchiveWriter writer(output.get());
      manifest.members.push_back(*writer.addFile(
          database.engine() == Engine::Sqlite ? kSqliteMember : kPostgresMember, databaseCopy));
      for (const auto& file : dataFilesToBackUp(options.dataDir))
        if (auto member = writer.addFile(file.member, file.path)) manifest.members.push_back(std::move(*member));
      // Last, so it can list every member with its checksum.
      writer.addBytes(std::string(kManifestMember), manifest.toJson());
      writer.finish();
    }
    if (::fsync(output.get()) != 0 || !output.close())
      throw BackupRefused("cannot write " + partial.string() + ": " + std::strerror(errno));
    std::filesystem::rename(partial, archive);
  } catch (...) {
    output.close();
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
  syncToDisk(folder);
  return manifest;
}

BackupManifest takeBackup(const ServerOptions& options, Database& database, const std::filesystem::path& archive,
                          const Clock& clock) {
  BackupRun run;
  run.startedAtMs = clock.nowMs();
  run.archive = archive.string();
  const auto record = [&] {
    run.finishedAtMs = clock.nowMs();
    Connection connection = database.connect();
    // A database not migrated this far (an operator backing up before an upgrade) has no such table,
    // and a backup must not change its schema.
    if (highestAppliedMigration(connection) >= kBackupRunsMigration) BackupRunStore(connection).record(run);
  };
  try {
    BackupManifest manifest = writeBackup(options, database, archive, run.startedAtMs);
    run.succeeded = true;
    record();
    return manifest;
  } catch (const std::exception& failure) {
    run.failure = failure.what();
    try {
      record();
    } catch (...) {
      // The database may be what failed; the failure itself is what the caller reports.
    }
    throw;
  }
}

}  // namespace selvarinex::server
