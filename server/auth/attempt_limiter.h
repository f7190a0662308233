#pragma once

#include <string>
#include <string_view>

#include "server/store/database.h"

namespace selvarinex::server {

struct AttemptRule {
  std::string_view name;
  long long limit;
  long long windowMs;
};

// How many guesses and mails we allow. Failed sign-ins and wrong codes are counted; a right
// password clears its account's count. Reset codes are requested by code alone, so wrong codes can
// only be counted per client address.
namespace attempt_rules {
inline constexpr long long kMinute = 60'000;
inline constexpr AttemptRule kSignInPerAccount{"sign-in-account", 5, 15 * kMinute};
inline constexpr AttemptRule kSignInPerAddress{"sign-in-address", 50, 15 * kMinute};
inline constexpr AttemptRule kResetMailPerAccount{"reset-mail-account", 3, 60 * kMinute};
inline constexpr AttemptRule kResetMailPerAddress{"reset-mail-address", 20, 60 * kMinute};
inline constexpr AttemptRule kResetCodePerAddress{"reset-code-address", 5, 15 * kMinute};
}  // namespace attempt_rules

// Counts attempts per rule and subject (an address or an e-mail), stored under a digest of the
// subject so the table holds no e-mail addresses.
class AttemptLimiter {
 public:
  AttemptLimiter(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  bool exhausted(const AttemptRule& rule, std::string_view subject);
  void count(const AttemptRule& rule, std::string_view subject);
  void forgive(const AttemptRule& rule, std::string_view subject);

 private:
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
