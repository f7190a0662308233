#pragma once

#include <cstdint>
#include <random>

namespace selvarinex::server {

// Fixed-seed randomness for demo data: every demo database looks the same, so a screenshot or a
// bug report about the demo can be reproduced.
class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : engine_(seed) {}

  long long between(long long low, long long high) {  // both included
    return std::uniform_int_distribution<long long>(low, high)(engine_);
  }
  double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
  bool chance(double probability) { return real(0.0, 1.0) < probability; }
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace selvarinex::server
