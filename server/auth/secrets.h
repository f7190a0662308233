#pragma once

#include <string>
#include <string_view>

namespace selvarinex::server {

// A 256-bit random access token, URL-safe base64 without padding.
std::string newAccessToken();

// Six random digits, "000000" to "999999".
std::string newResetCode();

// What is stored in place of a token or code: a BLAKE2b-256 digest in hex. Tokens carry 256 bits of
// chance, so a fast digest suffices; reset codes are short-lived and single-use.
std::string secretDigest(std::string_view secret);

}  // namespace selvarinex::server
