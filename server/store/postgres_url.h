#pragma once

#include <optional>
#include <string>

namespace selvarinex::server {

// SOCI hands its connect string to libpq but reads options out of it first, which breaks URLs.
// This turns postgresql://user:pass@host:port/db?sslmode=... into the keyword form libpq also takes.
// Throws std::invalid_argument when libpq cannot read the URL.
std::string postgresKeywordConnectString(const std::string& url);

// The same URL for a command-line tool (pg_dump): the keywords without the password, which the
// process list would show, and the password apart, for PGPASSWORD.
struct PostgresToolLogin {
  std::string keywords;
  std::optional<std::string> password;
};
PostgresToolLogin postgresToolLogin(const std::string& url);

}  // namespace selvarinex::server
