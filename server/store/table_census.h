#pragma once

#include <map>
#include <string>

#include "server/store/database.h"

namespace selvarinex::server {

// What a backup records about the database it copies, and what a restore compares it with.
// Table names come from the engine's own catalogue, never from a request.
std::map<std::string, long long> rowCountsPerTable(Connection& connection);
// The number of the newest migration applied; 0 on a database without any.
long long highestAppliedMigration(Connection& connection);
// True when the database (its current schema on PostgreSQL) holds any table at all.
bool holdsTables(Connection& connection);

// One read-only view of the whole database for as long as this lives: on PostgreSQL a REPEATABLE
// READ transaction whose snapshot pg_dump can share (--snapshot), so the dump and the row counts
// read the same moment.
class SnapshotRead {
 public:
  explicit SnapshotRead(Connection& connection);
  ~SnapshotRead();
  SnapshotRead(const SnapshotRead&) = delete;
  SnapshotRead& operator=(const SnapshotRead&) = delete;

  // PostgreSQL only: the snapshot's name for pg_dump --snapshot.
  std::string exportedName();

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server
