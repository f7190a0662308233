#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace selvarinex::server {

// argon2id work factors. The service uses libsodium's interactive level; tests use the minimum so a
// suite can create hundreds of accounts quickly (the stored hash records its own factors).
struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;

  static PasswordCost interactive();
  static PasswordCost minimal();
};

class PasswordHasher {
 public:
  explicit PasswordHasher(PasswordCost cost);

  std::string hash(std::string_view password) const;
  bool verify(const std::string& storedHash, std::string_view password) const;
  // Spends the time of a verification; used when the address is unknown, so the answer's timing
  // does not tell which addresses have accounts.
  void verifyNothing(std::string_view password) const;
  // How many hashes were made: lets a test prove that a refusal came before the slow work.
  long long hashesMade() const { return hashesMade_.load(); }

 private:
  PasswordCost cost_;
  std::string decoyHash_;
  mutable std::atomic<long long> hashesMade_{0};
};

}  // namespace selvarinex::server
