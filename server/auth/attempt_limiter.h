#pragma once

#include <string>
#include <string_view>

#include "server/store/database.h"

namespace selvarinex::server {

// At most `limit` attempts per subject in a fixed window; `counted` names them in the refusal.
struct AttemptRule {
  std::string_view name;
  long long limit;
  long long windowMs;
  std::string_view counted;
};

// Past `freeAttempts` in the window each further attempt waits, `firstDelayMs` doubling per attempt
// up to `longestDelayMs`. Nobody is locked out: whoever asks after the wait gets a turn.
struct SlowdownRule {
  std::string_view name;
  long long freeAttempts;
  long long windowMs;
  long long firstDelayMs;
  long long longestDelayMs;
  std::string_view counted;
};

// How many guesses and mails we allow. Every attempt is counted before it is judged, so parallel
// requests cannot all pass one check; a right password or code takes its count back.
//
// Sign-ins are held to a few failures per account and address, so a guesser's address is stopped
// soon while the owner's own address is untouched. Failures to one account from every address only
// slow further attempts down, so strangers cannot lock the owner out. Reset codes are entered without
// an account, so wrong codes can only be counted per client address.
namespace attempt_rules {
inline constexpr long long kMinute = 60'000;
inline constexpr AttemptRule kSignInPerAccountAtAddress{"sign-in-account-address", 5, 15 * kMinute,
                                                        "failed sign-ins to this account from this address"};
inline constexpr AttemptRule kSignInPerAddress{"sign-in-address", 50, 15 * kMinute,
                                               "failed sign-ins from this address"};
inline constexpr SlowdownRule kSignInPerAccount{"sign-in-account-slowdown", 20,     15 * kMinute, 1'000,
                                                kMinute,                    "failed sign-ins to this account"};
inline constexpr AttemptRule kResetMailPerAccount{"reset-mail-account", 3, 60 * kMinute,
                                                  "reset codes asked for this email address"};
inline constexpr AttemptRule kResetMailPerAddress{"reset-mail-address", 20, 60 * kMinute,
                                                  "reset codes asked for from this address"};
inline constexpr AttemptRule kResetCodePerAddress{"reset-code-address", 5, 15 * kMinute,
                                                  "wrong reset codes from this address"};
// Sign-up tells whether an address is registered, so it is held back like sign-in.
inline constexpr AttemptRule kSignUpPerAddress{"sign-up-address", 10, 60 * kMinute, "sign-ups from this address"};
inline constexpr AttemptRule kSignUpPerEmail{"sign-up-email", 5, 60 * kMinute, "sign-ups with this email address"};
// Each upload is a file on the service's disk; a logo is changed now and then, not hundreds of times.
inline constexpr AttemptRule kUploadsPerUser{"upload-user", 30, 60 * kMinute, "pictures uploaded by this user"};
}  // namespace attempt_rules

// The subject of a per-account-and-address rule.
std::string accountAtAddress(std::string_view email, std::string_view clientAddress);

// Counts attempts per rule and subject (an address or an e-mail), stored under a digest of the
// subject so the table holds no e-mail addresses. Refusals are HttpError 429 saying which limit
// was reached and when to try again.
class AttemptLimiter {
 public:
  AttemptLimiter(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // Counts this attempt, then refuses it when it goes past the limit.
  void admit(const AttemptRule& rule, std::string_view subject);
  // Counts this attempt unless the subject must still wait; a refused attempt is not counted.
  void takeTurn(const SlowdownRule& rule, std::string_view subject);
  // The attempt turned out right: it no longer counts.
  void refund(const AttemptRule& rule, std::string_view subject);
  void refund(const SlowdownRule& rule, std::string_view subject);
  // Forgets every counted attempt of the subject.
  void forgive(const AttemptRule& rule, std::string_view subject);

 private:
  void sweepNowAndThen();

  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
