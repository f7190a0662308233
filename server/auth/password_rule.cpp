/*
 * Refuses passwords that are too short, counting UTF-8 characters rather than bytes.
 */
#include "server/auth/password_rule.h"

#include <algorithm>
#include <string>

#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
constexpr std::size_t kShortestPassword = 6;
}  // namespace

// Counts code points: "pässwd" is 7 bytes but 6 characters and passes, while a separate combining
// accent counts as one more.
void checkPasswordLength(std::string_view password) {
  // UTF-8 continuation bytes do not start a character.
  const auto length = static_cast<std::size_t>(
      std::count_if(password.begin(), password.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
  if (length < kShortestPassword)
    throw HttpError::badRequest("Password must have at least " + std::to_string(kShortestPassword) +
                                " characters, not " + std::to_string(length));
}

}  // namespace selvarinex::server
