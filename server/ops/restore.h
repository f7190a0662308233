#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "server/app/server_options.h"
#include "server/ops/backup_manifest.h"

namespace spdlog {
class logger;
}

namespace selvarinex::server {

struct RestoreReport {
  BackupManifest manifest;
  std::map<std::string, long long> restoredRowCounts;  // as restored, before any migration ran
  int migrationsApplied = 0;

  bool countsMatch() const { return restoredRowCounts == manifest.rowCounts; }
};

// Restores an archive into a new data folder (`target.dataDir`, absent or empty) and, for a
// PostgreSQL backup, into the empty database `target.databaseUrl`. Nothing is written until every
// member has been checked against the manifest and every refusal is known: a folder holding
// anything, a database holding tables, an archive of the other engine or of a newer server. Then the
// files are written, the database restored and counted, and pending migrations applied. A failure
// after that point removes what was written to the folder. Refusals are BackupRefused.
RestoreReport restoreBackup(const std::filesystem::path& archive, const ServerOptions& target, spdlog::logger& log);

// Table by table: the rows the backup held and the rows restored; the differences marked.
void printRestoreReport(const RestoreReport& report, std::ostream& out);

}  // namespace selvarinex::server
