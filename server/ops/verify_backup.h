#pragma once

#include <filesystem>

#include "server/ops/backup_manifest.h"

namespace selvarinex::server {

// Checks an archive without restoring it: every member against the manifest's checksums, then the
// database copy itself (SQLite's PRAGMA integrity_check; for PostgreSQL, that pg_restore can read
// the whole dump). Gives the manifest; throws BackupRefused with the reason otherwise.
BackupManifest verifyBackup(const std::filesystem::path& archive);

}  // namespace selvarinex::server
