#include "server/store/rate_limit_store.h"

namespace selvarinex::server {

Tally RateLimitStore::hit(const std::string& bucket, long long windowMs, long long nowMs) {
  const long long windowStartAfter = nowMs - windowMs;
  Tally tally;
  connection_.sql() << "INSERT INTO rate_limits (bucket, window_start, hits) VALUES (:bucket, :now, 1)"
                       " ON CONFLICT (bucket) DO UPDATE SET"
                       " hits = CASE WHEN rate_limits.window_start > :since THEN rate_limits.hits + 1 ELSE 1 END,"
                       " window_start = CASE WHEN rate_limits.window_start > :since2"
                       " THEN rate_limits.window_start ELSE :now2 END"
                       " RETURNING hits, window_start",
      soci::use(bucket), soci::use(nowMs), soci::use(windowStartAfter), soci::use(windowStartAfter),
      soci::use(nowMs), soci::into(tally.hits), soci::into(tally.windowStart);
  return tally;
}

Turn RateLimitStore::takeTurn(const std::string& bucket, long long windowMs, long long nowMs,
                              const std::function<long long(long long hits)>& delayAfter) {
  Transaction transaction(connection_);
  Turn turn = countUnlessWaiting(bucket, windowMs, nowMs);
  if (turn.granted) {
    turn.nextAttemptAt = nowMs + delayAfter(turn.hits);
    setNextAttempt(bucket, turn.nextAttemptAt);
  }
  transaction.commit();
  return turn;
}

Turn RateLimitStore::countUnlessWaiting(const std::string& bucket, long long windowMs, long long nowMs) {
  const long long windowStartAfter = nowMs - windowMs;
  // The hits of a passed window are forgotten, and so is the wait they earned.
  long long hits = 0;
  long long nextAttemptAt = 0;
  connection_.sql() << "INSERT INTO rate_limits (bucket, window_start, hits, next_attempt_at)"
                       " VALUES (:bucket, :now, 1, 0)"
                       " ON CONFLICT (bucket) DO UPDATE SET"
                       " hits = CASE WHEN rate_limits.window_start <= :since THEN 1"
                       " WHEN rate_limits.next_attempt_at > :now2 THEN rate_limits.hits"
                       " ELSE rate_limits.hits + 1 END,"
                       " next_attempt_at = CASE WHEN rate_limits.window_start <= :since2 THEN 0"
                       " ELSE rate_limits.next_attempt_at END,"
                       " window_start = CASE WHEN rate_limits.window_start <= :since3 THEN :now3"
                       " ELSE rate_limits.window_start END"
                       " RETURNING hits, next_attempt_at",
      soci::use(bucket), soci::use(nowMs), soci::use(windowStartAfter), soci::use(nowMs),
      soci::use(windowStartAfter), soci::use(windowStartAfter), soci::use(nowMs), soci::into(hits),
      soci::into(nextAttemptAt);
  return Turn{nextAttemptAt <= nowMs, hits, nextAttemptAt};
}

void RateLimitStore::setNextAttempt(const std::string& bucket, long long atMs) {
  connection_.sql() << "UPDATE rate_limits SET next_attempt_at = :at WHERE bucket = :bucket", soci::use(atMs),
      soci::use(bucket);
}

void RateLimitStore::refund(const std::string& bucket) {
  connection_.sql() << "UPDATE rate_limits SET hits = hits - 1 WHERE bucket = :bucket AND hits > 0",
      soci::use(bucket);
}

void RateLimitStore::clear(const std::string& bucket) {
  connection_.sql() << "DELETE FROM rate_limits WHERE bucket = :bucket", soci::use(bucket);
}

void RateLimitStore::dropStale(long long olderThanMs) {
  connection_.sql() << "DELETE FROM rate_limits WHERE window_start < :before AND next_attempt_at < :before2",
      soci::use(olderThanMs), soci::use(olderThanMs);
}

}  // namespace selvarinex::server
