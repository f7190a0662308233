#pragma once

#include <filesystem>

#include "server/app/server_options.h"
#include "server/ops/backup_manifest.h"
#include "server/store/database.h"

namespace selvarinex::server {

class Clock;

// One archive of everything a restore needs while the service goes on serving: the database as of
// one moment (SQLite's online backup API, or pg_dump on a shared snapshot) with its row counts, and
// the data folder's pictures and update files (backup_contents.h). Written 0600 under a hidden
// temporary name beside `archive` and renamed once whole and on the disk, so a backup killed half
// way never leaves a file that looks like one. An existing `archive` is never replaced.
// Throws (leaving nothing behind) when it cannot.
BackupManifest writeBackup(const ServerOptions& options, Database& database, const std::filesystem::path& archive,
                           long long nowMs);

// writeBackup, with the run recorded in backup_runs whether it worked or not (when the database has
// that table yet). Rethrows a failure.
BackupManifest takeBackup(const ServerOptions& options, Database& database, const std::filesystem::path& archive,
                          const Clock& clock);

}  // namespace selvarinex::server
