#pragma once

#include <string>

#include "server/store/database.h"

namespace selvarinex::server {

// Fixed-window counters shared by every server process through the database.
class RateLimitStore {
 public:
  explicit RateLimitStore(Connection& connection) : connection_(connection) {}

  // Hits counted in the window that holds `nowMs` (0 when the window has passed).
  long long hits(const std::string& bucket, long long windowMs, long long nowMs);
  // Counts one more hit, starting a new window when the old one has passed.
  void hit(const std::string& bucket, long long windowMs, long long nowMs);
  void clear(const std::string& bucket);
  void dropStale(long long olderThanMs);

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server
