/*
 * Turns a rule and a subject into one stored counter and refuses an attempt with HttpError 429
 * once that counter is past its bound. Both admit and takeTurn go through the rate limit store
 * first and look at the answer afterwards, using the one instant the limiter was built with.
 * Callers undo a count later with refund or forgive, which reach the same counter only when given
 * the same rule and subject.
 */
#include "server/auth/attempt_limiter.h"

#include <sodium.h>

#include <algorithm>

#include "server/auth/secrets.h"
#include "server/common/clock.h"
#include "server/common/text.h"
#include "server/http/http_error.h"
#include "server/store/rate_limit_store.h"

namespace selvarinex::server {

namespace {

std::string bucketOf(std::string_view ruleName, std::string_view subject) {
  return std::string(ruleName) + ":" + secretDigest(asciiLower(trimmed(subject)));
}

// "15 minutes", "1 hour", "40 seconds": rounded up, so "try again in" is never too early.
std::string spokenDuration(long long ms) {
  const auto counted = [](long long amount, const char* unit) {
    return std::to_string(amount) + " " + unit + (amount == 1 ? "" : "s");
  };
  if (ms > 0 && ms % (60 * attempt_rules::kMinute) == 0) return counted(ms / (60 * attempt_rules::kMinute), "hour");
  // Up to 90 seconds is told in seconds: 90'000 gives "90 seconds", 90'001 gives "2 minutes". Zero
  // or negative waits end as "1 second".
  if (ms > 90'000) return counted((ms + attempt_rules::kMinute - 1) / attempt_rules::kMinute, "minute");
  return counted(std::max(1LL, (ms + 999) / 1000), "second");
}

long long delayAfter(const SlowdownRule& rule, long long attempts) {
  const long long beyondFree = attempts - rule.freeAttempts;
  if (beyondFree <= 0) return 0;
  // Bounds the shift below to 29 places so the doubling cannot overflow. With 20 free attempts and
  // a first delay of 1'000, a count of 21 gives 1 second, 26 gives 32, and 27 would give 64 but is
  // cut to the 60-second maximum.
  if (beyondFree > 30) return rule.longestDelayMs;
  return std::min(rule.longestDelayMs, rule.firstDelayMs << (beyondFree - 1));
}
}  // namespace

// The email is trimmed here because bucketOf trims only the outer ends of the joined text, not the
// space before the line break.
std::string accountAtAddress(std::string_view email, std::string_view clientAddress) {
  return std::string(trimmed(email)) + "\n" + std::string(clientAddress);
}

void AttemptLimiter::admit(const AttemptRule& rule, std::string_view subject) {
  const Tally tally = RateLimitStore(connection_).hit(bucketOf(rule.name, subject), rule.windowMs, now_);
  sweepNowAndThen();
  // Reaching the limit is still allowed: with a limit of 5 the sixth hit is the first refused.
  if (tally.hits <= rule.limit) return;
  throw HttpError(429, "Too many " + std::string(rule.counted) + ": at most " + std::to_string(rule.limit) +
                           " in " + spokenDuration(rule.windowMs) + ". Try again in " +
                           spokenDuration(tally.windowStart + rule.windowMs - now_) + ".");
}

void AttemptLimiter::takeTurn(const SlowdownRule& rule, std::string_view subject) {
  const Turn turn = RateLimitStore(connection_).takeTurn(bucketOf(rule.name, subject), rule.windowMs, now_,
                                                         [&rule](long long hits) { return delayAfter(rule, hits); });
  sweepNowAndThen();
  if (turn.granted) return;
  throw HttpError(429, "Too many " + std::string(rule.counted) + ": after " + std::to_string(rule.freeAttempts) +
                           " in " + spokenDuration(rule.windowMs) + " each attempt waits longer, up to " +
                           spokenDuration(rule.longestDelayMs) + ". Try again in " +
                           spokenDuration(turn.nextAttemptAt - now_) + ".");
}

void AttemptLimiter::refund(const AttemptRule& rule, std::string_view subject) {
  RateLimitStore(connection_).refund(bucketOf(rule.name, subject));
}

void AttemptLimiter::refund(const SlowdownRule& rule, std::string_view subject) {
  RateLimitStore(connection_).refund(bucketOf(rule.name, subject));
}

void AttemptLimiter::forgive(const AttemptRule& rule, std::string_view subject) {
  RateLimitStore(connection_).clear(bucketOf(rule.name, subject));
}

void AttemptLimiter::sweepNowAndThen() {
  // Old windows are swept now and then rather than on every attempt.
  if (randombytes_uniform(64) == 0) RateLimitStore(connection_).dropStale(now_ - kDayMs);
}

}  // namespace selvarinex::server
