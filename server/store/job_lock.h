#pragma once

#include <optional>

#include "server/store/database.h"

namespace selvarinex::server {

// A job that only one of several processes on one PostgreSQL database may run at a time (a
// scheduled backup): a session-level advisory lock held on `connection` until this goes away. On
// SQLite, whose file serves one process, it is always granted.
class JobLock {
 public:
  static std::optional<JobLock> tryTake(Connection& connection, long long key);
  ~JobLock();
  JobLock(JobLock&& other) noexcept : connection_(other.connection_), key_(other.key_) { other.connection_ = nullptr; }
  JobLock& operator=(JobLock&&) = delete;
  JobLock(const JobLock&) = delete;
  JobLock& operator=(const JobLock&) = delete;

 private:
  JobLock(Connection* connection, long long key) : connection_(connection), key_(key) {}
  Connection* connection_;  // null when nothing is held
  long long key_;
};

// Keys of the jobs (pg_advisory_lock takes any bigint; these stay clear of the migration lock).
inline constexpr long long kScheduledBackupJob = 727045102;

}  // namespace selvarinex::server
