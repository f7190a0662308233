#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "server/app/server_context.h"

namespace selvarinex::server {

// "6h", "30m", "1d", "90s" as milliseconds; throws std::invalid_argument for anything else.
long long parseBackupInterval(std::string_view text);

// selvarinex-backup-20250315T093000.123Z.tar.zst in `folder`: names that sort by time.
std::filesystem::path scheduledArchivePath(const std::filesystem::path& folder, long long nowMs);
// Removes the oldest archives of that naming beyond the newest `keep`; other files are left alone.
// Gives the removed ones.
std::vector<std::filesystem::path> pruneBackups(const std::filesystem::path& folder, std::size_t keep);

// Backups taken by the serving process (--backup-dir, --backup-every, --backup-keep). A background
// thread looks once a minute whether one is due: none whole within the interval, taken by any
// process (backup_runs). Of several processes on one PostgreSQL database, the one holding the
// advisory lock takes it; the others find it done. A failure is logged, counted on /metrics and
// tried again after a few minutes.
class BackupScheduler {
 public:
  explicit BackupScheduler(ServerContext& context);
  ~BackupScheduler();
  BackupScheduler(const BackupScheduler&) = delete;
  BackupScheduler& operator=(const BackupScheduler&) = delete;

  void start();
  void stop();

  // Takes a backup when one is due and this process holds the job, then prunes the folder. Gives the
  // archive written, if any. Never throws.
  std::optional<std::filesystem::path> runIfDue();

 private:
  bool due(Connection& connection, long long nowMs);

  ServerContext& context_;
  std::mutex running_;  // one run at a time in this process
  long long retryAfterMs_ = 0;  // after a failure of this process; guarded by running_
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace selvarinex::server
