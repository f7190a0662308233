#pragma once

#include <string>

namespace selvarinex::server {

// SOCI hands its connect string to libpq but reads options out of it first, which breaks URLs.
// This turns postgresql://user:pass@host:port/db?sslmode=... into the keyword form libpq also takes.
// Throws std::invalid_argument when libpq cannot read the URL.
std::string postgresKeywordConnectString(const std::string& url);

}  // namespace selvarinex::server
