#include "server/store/postgres_url.h"

#include <libpq-fe.h>

#include <memory>
#include <string_view>
#include <stdexcept>

namespace selvarinex::server {

namespace {
std::string quoted(const char* value) {
  std::string text = "'";
  for (const char* c = value; *c; ++c) {
    if (*c == '\'' || *c == '\\') text += '\\';
    text += *c;
  }
  return text + "'";
}
}  // namespace

PostgresToolLogin postgresToolLogin(const std::string& url) {
  PostgresToolLogin login;
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(url.c_str(), &error),
                                                                        &PQconninfoFree);
  if (!options) {
    // libpq's message may quote the URL, password included, so it is not passed on.
    if (error) PQfreemem(error);
    throw std::invalid_argument("the PostgreSQL URL cannot be read");
  }
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
    if (!option->val) continue;
    if (std::string_view(option->keyword) == "password") {
      login.password = option->val;
      continue;
    }
    if (!login.keywords.empty()) login.keywords += ' ';
    login.keywords += std::string(option->keyword) + "=" + quoted(option->val);
  }
  return login;
}

std::string postgresKeywordConnectString(const std::string& url) {
  const PostgresToolLogin login = postgresToolLogin(url);
  if (!login.password) return login.keywords;
  return login.keywords + (login.keywords.empty() ? "" : " ") + "password=" + quoted(login.password->c_str());
}

}  // namespace selvarinex::server
