#pragma once

#include <filesystem>
#include <string>

namespace selvarinex::server {

// A consistent copy of a live SQLite database through SQLite's online backup API: one read
// transaction, so the copy is the database as of one moment while the service goes on writing (WAL
// lets it).
void copySqliteDatabase(const std::filesystem::path& source, const std::filesystem::path& copy);
// Turns a copy into one self-contained file (rollback-journal mode: no -wal or -shm beside it),
// once nothing has it open any more.
void settleSqliteCopy(const std::filesystem::path& copy);

// PRAGMA integrity_check on a database file, opened read-only: "ok", or what SQLite found.
std::string sqliteIntegrity(const std::filesystem::path& file);

}  // namespace selvarinex::server
