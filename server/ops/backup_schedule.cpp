/*
 * Parses the backup interval, names and prunes dated archives, and runs the background thread that
 * takes backups when they fall due. The thread wakes at a fixed pace and calls runIfDue, which
 * takes the job lock, asks the store for the last success, writes the archive and then prunes. One
 * mutex serializes runs while another guards only the stop flag, so asking for a stop is not
 * blocked by a backup under way.
 */
#include "server/ops/backup_schedule.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "server/metrics/service_metrics.h"
#include "server/ops/backup.h"
#include "server/store/backup_run_store.h"
#include "server/store/job_lock.h"

namespace selvarinex::server {

namespace {
constexpr std::string_view kArchivePrefix = "selvarinex-backup-";
constexpr std::string_view kArchiveSuffix = ".tar.zst";
constexpr auto kLookEvery = std::chrono::minutes(1);
// An upper limit: runIfDue waits the backup interval instead when that is shorter.
constexpr long long kRetryAfterFailureMs = 5 * 60'000;

// The strict size comparison demands at least one character between prefix and suffix, and keeps
// the two from overlapping in a short name.
bool isScheduledArchive(const std::string& name) {
  return name.size() > kArchivePrefix.size() + kArchiveSuffix.size() && name.rfind(kArchivePrefix, 0) == 0 &&
         name.compare(name.size() - kArchiveSuffix.size(), kArchiveSuffix.size(), kArchiveSuffix) == 0;
}
}  // namespace

long long parseBackupInterval(std::string_view text) {
  const auto refuse = [&] {
    return std::invalid_argument("expected a number and a unit, s m h or d (6h, 30m, 1d), not \"" + std::string(text) + "\"");
  };
  if (text.size() < 2) throw refuse();
  long long amount = 0;
  // The limit is tested before each digit is added, so the largest amount is 10,000,009; even in
  // days that is about 8.6e14 ms, well inside a long long. "90s" gives 90 * 1000 = 90000.
  for (const char c : text.substr(0, text.size() - 1)) {
    if (c < '0' || c > '9' || amount > 1'000'000) throw refuse();
    amount = amount * 10 + (c - '0');
  }
  long long unitMs = 0;
  switch (text.back()) {
    case 's': unitMs = 1000; break;
    case 'm': unitMs = 60'000; break;
    case 'h': unitMs = 3'600'000; break;
    case 'd': unitMs = 86'400'000; break;
    default: throw refuse();
  }
  if (amount == 0) throw std::invalid_argument("the interval must be above zero");
  return amount * unitMs;
}

std::filesystem::path scheduledArchivePath(const std::filesystem::path& folder, long long nowMs) {
  const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
  char millis[8];
  // Padding to three digits keeps names in time order within a second: 7 ms becomes .007Z. For
  // nowMs 1742031000123 the whole stamp is 20250315T093000.123Z.
  std::snprintf(millis, sizeof millis, ".%03lldZ", nowMs % 1000);
  return folder / (std::string(kArchivePrefix) + stamp + millis + std::string(kArchiveSuffix));
}

std::vector<std::filesystem::path> pruneBackups(const std::filesystem::path& folder, std::size_t keep) {
  std::vector<std::filesystem::path> archives;
  std::error_code missing;
  // With the error code, a folder that cannot be opened yields an empty range, so nothing is
  // removed and nothing is thrown here.
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
    if (entry.is_regular_file() && isScheduledArchive(entry.path().filename().string())) archives.push_back(entry.path());
  std::sort(archives.begin(), archives.end());  // oldest first: the names hold the time
  std::vector<std::filesystem::path> removed;
  // Adding `keep` to i, rather than subtracting it from the unsigned size, avoids wrapping when
  // there are fewer archives than `keep`. Five archives with keep 3 lose indexes 0 and 1; two lose
  // none.
  for (std::size_t i = 0; i + keep < archives.size(); ++i) {
    std::error_code failed;
    if (std::filesystem::remove(archives[i], failed)) removed.push_back(archives[i]);
  }
  return removed;
}

BackupScheduler::BackupScheduler(ServerContext& context) : context_(context) {}

BackupScheduler::~BackupScheduler() { stop(); }

void BackupScheduler::start() {
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    // The wait comes before the first look, so a fresh start does not back up at once. The lock is
    // dropped during the run, which lets stop() set its flag meanwhile.
    while (!wake_.wait_for(lock, kLookEvery, [this] { return stopping_; })) {
      lock.unlock();
      runIfDue();
      lock.lock();
    }
  });
}

// Waits for a run in progress to end. A second call, such as the destructor's after an explicit
// stop, finds nothing to join.
void BackupScheduler::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool BackupScheduler::due(Connection& connection, long long nowMs) {
  const auto last = BackupRunStore(connection).lastSuccessAt();
  return !last || nowMs - *last >= context_.options.backupEveryMs;
}

std::optional<std::filesystem::path> BackupScheduler::runIfDue() {
  std::lock_guard one(running_);
  const long long now = context_.clock.nowMs();
  if (now < retryAfterMs_) return std::nullopt;
  const auto& options = context_.options;
  try {
    Connection connection = context_.database.connect();
    // The lock is taken before due() is asked; the other way round, two processes could both see a
    // backup as due and take it one after the other.
    const auto job = JobLock::tryTake(connection, kScheduledBackupJob);
    if (!job || !due(connection, now)) return std::nullopt;  // another process has it, or took it already
    const auto archive = scheduledArchivePath(options.backupDir, now);
    const BackupManifest manifest = takeBackup(options, context_.database, archive, context_.clock);
    context_.log.info("backup written: {} ({} members)", archive.string(), manifest.members.size() + 1);
    for (const auto& removed : pruneBackups(options.backupDir, static_cast<std::size_t>(options.backupKeep)))
      context_.log.info("old backup removed: {}", removed.string());
    return archive;
  } catch (const std::exception& failure) {
    const std::string reason = failure.what();
    context_.log.error("scheduled backup failed: {}", reason.substr(0, reason.find('\n')));
    context_.metrics.backupFailed();
    // With an interval of 90 s the next try comes after 90 s, not five minutes.
    retryAfterMs_ = now + std::min(kRetryAfterFailureMs, options.backupEveryMs);
    return std::nullopt;
  }
}

}  // namespace selvarinex::server
