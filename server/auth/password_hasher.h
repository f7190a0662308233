#pragma once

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

 private:
  PasswordCost cost_;
  std::string decoyHash_;
};

}  // namespace selvarinex::server
