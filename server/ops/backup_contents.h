#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace selvarinex::server {

// Which files of the data folder a backup takes, and where a restore puts each member back.
// Taken: the pictures in uploads/ and feedback/, and the update files /downloads/ serves. Never
// taken: the database's own files (copied through the engine instead), the outbox (mails holding live
// reset codes), the demo sign-ins, and anything else: a release signing key left in the folder by
// mistake stays out of every archive.
inline constexpr const char* kSqliteMember = "database/selvarinex.db";
inline constexpr const char* kPostgresMember = "database/selvarinex.pgdump";

struct DataFile {
  std::string member;  // "files/uploads/<name>"
  std::filesystem::path path;
};

std::vector<DataFile> dataFilesToBackUp(const std::filesystem::path& dataDir);

// Where a restore writes `member` below `dataDir`: the SQLite database at its usual place, a file
// back into its folder; none for the PostgreSQL dump (restored through pg_restore). Throws
// BackupRefused for a name a backup never writes (a path climbing out, an unknown folder).
std::optional<std::filesystem::path> restoredPath(const std::filesystem::path& dataDir, const std::string& member);

}  // namespace selvarinex::server
