/*
 * Hashes and checks passwords with libsodium's argon2id at the cost given to the constructor. The
 * constructor also hashes a random password as a decoy, which verifyNothing checks against.
 */
#include "server/auth/password_hasher.h"

#include <sodium.h>

#include <stdexcept>

namespace selvarinex::server {

PasswordCost PasswordCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::minimal() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  char randomPassword[33];
  randombytes_buf(randomPassword, sizeof randomPassword - 1);
  // Made at the same cost as real hashes, so checking it takes about as long. It also counts in
  // hashesMade, which therefore stands at 1 after construction.
  decoyHash_ = hash(std::string_view(randomPassword, sizeof randomPassword - 1));
}

std::string PasswordHasher::hash(std::string_view password) const {
  ++hashesMade_;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.opsLimit, cost_.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

// The cost is read from the stored hash, not from cost_, so hashes made at another cost still
// verify.
bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) const {
  return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNothing(std::string_view password) const { (void)verify(decoyHash_, password); }

}  // namespace selvarinex::server
