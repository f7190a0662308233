#pragma once
// Waits between attempts that keep failing: the first wait, then twice the previous one, never more
// than the limit (5 s, 10 s, 20 s, ... up to 5 minutes).

#include <algorithm>
#include <chrono>

namespace platform {

class Backoff {
 public:
  Backoff(std::chrono::milliseconds first, std::chrono::milliseconds limit) : first_(first), limit_(limit), next_(std::min(first, limit)) {}

  // The wait before the next attempt; each call doubles the one after it, up to the limit.
  std::chrono::milliseconds next() {
    const auto wait = next_;
    next_ = wait >= limit_ / 2 ? limit_ : wait * 2;
    return wait;
  }
  // After a success: the next failure waits the first wait again.
  void reset() { next_ = std::min(first_, limit_); }

 private:
  std::chrono::milliseconds first_;
  std::chrono::milliseconds limit_;
  std::chrono::milliseconds next_;
};

}  // namespace platform
