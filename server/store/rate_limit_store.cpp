#include "server/store/rate_limit_store.h"

namespace selvarinex::server {

long long RateLimitStore::hits(const std::string& bucket, long long windowMs, long long nowMs) {
  long long count = 0;
  const long long windowStartAfter = nowMs - windowMs;
  connection_.sql() << "SELECT hits FROM rate_limits WHERE bucket = :bucket AND window_start > :since",
      soci::use(bucket), soci::use(windowStartAfter), soci::into(count);
  return connection_.sql().got_data() ? count : 0;
}

void RateLimitStore::hit(const std::string& bucket, long long windowMs, long long nowMs) {
  const long long windowStartAfter = nowMs - windowMs;
  connection_.sql() << "INSERT INTO rate_limits (bucket, window_start, hits) VALUES (:bucket, :now, 1)"
                       " ON CONFLICT (bucket) DO UPDATE SET"
                       " hits = CASE WHEN rate_limits.window_start > :since THEN rate_limits.hits + 1 ELSE 1 END,"
                       " window_start = CASE WHEN rate_limits.window_start > :since2"
                       " THEN rate_limits.window_start ELSE :now2 END",
      soci::use(bucket), soci::use(nowMs), soci::use(windowStartAfter), soci::use(windowStartAfter),
      soci::use(nowMs);
}

void RateLimitStore::clear(const std::string& bucket) {
  connection_.sql() << "DELETE FROM rate_limits WHERE bucket = :bucket", soci::use(bucket);
}

void RateLimitStore::dropStale(long long olderThanMs) {
  connection_.sql() << "DELETE FROM rate_limits WHERE window_start < :before", soci::use(olderThanMs);
}

}  // namespace selvarinex::server
