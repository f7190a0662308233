/*
 * Makes random tokens and reset codes, and the digests used to look them up, starting libsodium
 * first in each function.
 */
#include "server/auth/secrets.h"

#include <sodium.h>

#include <cstdio>
#include <stdexcept>

namespace selvarinex::server {

namespace {
void ensureSodium() {
  // sodium_init may be called repeatedly; it returns 1 when already started, so only a negative
  // result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
}
}  // namespace

std::string newAccessToken() {
  ensureSodium();
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

std::string newResetCode() {
  ensureSodium();
  char text[8];
  // The bound is exclusive, and padding keeps six digits: 42 becomes "000042".
  std::snprintf(text, sizeof text, "%06u", randombytes_uniform(1'000'000));
  return text;
}

// No key or salt goes in, so equal input gives the same 64 hex characters and can be found by
// lookup.
std::string secretDigest(std::string_view secret) {
  ensureSodium();
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     nullptr, 0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

}  // namespace selvarinex::server
