#pragma once

#include <functional>
#include <string>

#include "server/store/database.h"

namespace selvarinex::server {

// A bucket's count in its current window.
struct Tally {
  long long hits = 0;
  long long windowStart = 0;
};

// A bucket's state after asking for a turn: `granted` when the attempt was counted, else it must
// wait until `nextAttemptAt`.
struct Turn {
  bool granted = false;
  long long hits = 0;
  long long nextAttemptAt = 0;
};

// Fixed-window counters shared by every server process through the database. Each change is one
// atomic statement (or one transaction), so parallel requests never read a count another is about
// to raise.
class RateLimitStore {
 public:
  explicit RateLimitStore(Connection& connection) : connection_(connection) {}

  // Counts one more hit, starting a new window when the old one has passed, and answers the count.
  Tally hit(const std::string& bucket, long long windowMs, long long nowMs);
  // Counts one more hit unless the bucket must wait; a refused turn changes nothing, so asking
  // again and again never pushes the next turn further away. `delayAfter(hits)` is how long the
  // next attempt waits once this one is counted. Opens its own transaction.
  Turn takeTurn(const std::string& bucket, long long windowMs, long long nowMs,
                const std::function<long long(long long hits)>& delayAfter);
  // Takes one hit back (a right password or code), never below zero.
  void refund(const std::string& bucket);
  void clear(const std::string& bucket);
  void dropStale(long long olderThanMs);

 private:
  Turn countUnlessWaiting(const std::string& bucket, long long windowMs, long long nowMs);
  void setNextAttempt(const std::string& bucket, long long atMs);

  Connection& connection_;
};

}  // namespace selvarinex::server
