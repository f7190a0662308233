#pragma once

#include <string>
#include <string_view>

namespace selvarinex::server {

std::string asciiLower(std::string_view text);
std::string trimmed(std::string_view text);

// A plain address check (something@domain.tld, no spaces or control characters). Deliverability is
// proved by the reset mail, not here.
bool looksLikeEmail(std::string_view text);

// Texts stored or mailed must not carry control characters (NUL breaks PostgreSQL, CR/LF mail headers).
bool hasControlCharacters(std::string_view text);

}  // namespace selvarinex::server
