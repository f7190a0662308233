/*
 * Verifies a backup archive in two stages: first the archive against its manifest, then the
 * database inside it, unpacked into a scratch folder and examined by the check for its engine. The
 * scratch folder is removed on return and on an exception alike.
 */
#include "server/ops/verify_backup.h"

#include "server/ops/archive_check.h"
#include "server/ops/backup_contents.h"
#include "server/ops/backup_error.h"
#include "server/ops/postgres_tools.h"
#include "server/ops/sqlite_copy.h"
#include "server/ops/temporary_folder.h"

namespace selvarinex::server {

BackupManifest verifyBackup(const std::filesystem::path& archive) {
  BackupManifest manifest = checkArchive(archive);
  const TemporaryFolder scratch(std::filesystem::temp_directory_path(), "selvarinex-verify-");
  const auto copy = scratch.path() / "database";
  const char* member = manifest.engine == Engine::Sqlite ? kSqliteMember : kPostgresMember;
  bool found = false;
  // The callback picks what is unpacked: a path for the database member, nothing for the others.
  // It also records that the member was seen, since otherwise the checks below would run on a file
  // that was never written.
  extractArchive(archive, manifest, [&](const std::string& name) -> std::optional<std::filesystem::path> {
    if (name != member) return std::nullopt;
    found = true;
    return copy;
  });
  if (!found) throw BackupRefused(std::string("the archive does not hold its database as ") + member);
  if (manifest.engine == Engine::Postgres) {
    checkPostgresDump(copy);
    return manifest;
  }
  const std::string integrity = sqliteIntegrity(copy);
  if (integrity != "ok") throw BackupRefused("the database copy fails PRAGMA integrity_check: " + integrity);
  return manifest;
}

}  // namespace selvarinex::server
