#include "server/auth/attempt_limiter.h"
#include "server/common/clock.h"

#include <sodium.h>

#include "server/auth/secrets.h"
#include "server/common/text.h"
#include "server/store/rate_limit_store.h"

namespace selvarinex::server {

namespace {

std::string bucketOf(const AttemptRule& rule, std::string_view subject) {
  return std::string(rule.name) + ":" + secretDigest(asciiLower(trimmed(subject)));
}
}  // namespace

bool AttemptLimiter::exhausted(const AttemptRule& rule, std::string_view subject) {
  return RateLimitStore(connection_).hits(bucketOf(rule, subject), rule.windowMs, now_) >= rule.limit;
}

void AttemptLimiter::count(const AttemptRule& rule, std::string_view subject) {
  RateLimitStore store(connection_);
  store.hit(bucketOf(rule, subject), rule.windowMs, now_);
  // Old windows are swept now and then rather than on every hit.
  if (randombytes_uniform(64) == 0) store.dropStale(now_ - kDayMs);
}

void AttemptLimiter::forgive(const AttemptRule& rule, std::string_view subject) {
  RateLimitStore(connection_).clear(bucketOf(rule, subject));
}

}  // namespace selvarinex::server
