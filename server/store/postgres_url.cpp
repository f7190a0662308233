#include "server/store/postgres_url.h"

#include <libpq-fe.h>

#include <memory>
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

std::string postgresKeywordConnectString(const std::string& url) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(url.c_str(), &error),
                                                                        &PQconninfoFree);
  if (!options) {
    // libpq's message may quote the URL, password included, so it is not passed on.
    if (error) PQfreemem(error);
    throw std::invalid_argument("the PostgreSQL URL cannot be read");
  }
  std::string keywords;
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
    if (!option->val) continue;
    if (!keywords.empty()) keywords += ' ';
    keywords += std::string(option->keyword) + "=" + quoted(option->val);
  }
  return keywords;
}

}  // namespace selvarinex::server
