#include "server/store/job_lock.h"

namespace selvarinex::server {

std::optional<JobLock> JobLock::tryTake(Connection& connection, long long key) {
  if (connection.engine() != Engine::Postgres) return JobLock(nullptr, key);
  int taken = 0;
  connection.sql() << "SELECT CASE WHEN pg_try_advisory_lock(:key) THEN 1 ELSE 0 END", soci::use(key), soci::into(taken);
  if (taken == 0) return std::nullopt;
  return JobLock(&connection, key);
}

JobLock::~JobLock() {
  if (!connection_) return;
  try {
    int released = 0;
    connection_->sql() << "SELECT CASE WHEN pg_advisory_unlock(:key) THEN 1 ELSE 0 END", soci::use(key_),
        soci::into(released);
  } catch (...) {
    // A broken connection has lost its session, and the lock with it.
  }
}

}  // namespace selvarinex::server
