#pragma once

#include <optional>
#include <string>

#include "server/store/database.h"

namespace selvarinex::server {

// The migration that made backup_runs.
inline constexpr long long kBackupRunsMigration = 14;

struct BackupRun {
  long long startedAtMs = 0;
  long long finishedAtMs = 0;
  bool succeeded = false;
  std::string archive;  // the file written, or the one that was to be written
  std::string failure;  // why it failed; empty when it succeeded
};

// The backups taken, whoever took them (table backup_runs).
class BackupRunStore {
 public:
  explicit BackupRunStore(Connection& connection) : connection_(connection) {}

  void record(const BackupRun& run);
  // When the newest whole backup ended; none when there never was one.
  std::optional<long long> lastSuccessAt();
  // The newest run, whole or failed.
  std::optional<BackupRun> lastRun();

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server
