#pragma once

#include <filesystem>
#include <string>

namespace selvarinex::server {

// PostgreSQL's own client programs (Debian's postgresql-client) for what only they do well: a dump
// of a running database and its restore. Failures throw BackupRefused with the program's last words.

// pg_dump --format=custom of the database at `url`, reading the exported `snapshot`.
void dumpPostgres(const std::string& url, const std::string& snapshot, const std::filesystem::path& file);
// pg_restore of such a dump into the (empty) database at `url`, in one transaction: all or nothing.
void restorePostgres(const std::string& url, const std::filesystem::path& file);
// pg_restore --list: the dump can be read whole.
void checkPostgresDump(const std::filesystem::path& file);

}  // namespace selvarinex::server
