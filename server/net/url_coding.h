#pragma once

#include <string>
#include <string_view>

namespace selvarinex::server {

// Percent-decoding of a path or a query part; '+' means a space only in a query.
// Malformed escapes are kept as they stand.
std::string percentDecoded(std::string_view text, bool plusIsSpace);
// Percent-encoding of a query value: everything but unreserved characters.
std::string queryValueEncoded(std::string_view text);

}  // namespace selvarinex::server
