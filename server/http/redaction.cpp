/*
 * Rebuilds a request's address for the log from its path and its decoded query. Each key passes
 * two tests in turn: its shape decides whether the key itself is shown, then the words within it
 * decide whether its value is.
 */
#include "server/http/redaction.h"

#include <algorithm>
#include <cctype>

#include "server/common/text.h"
#include "server/http/query.h"
#include "server/net/url_coding.h"

namespace selvarinex::server {

bool isSensitiveKey(const std::string& key) {
  const std::string lower = asciiLower(key);
  // A word counts anywhere in the key, so "resetToken" matches, and so does "postcode" through
  // "code"; such a chance match only hides a value.
  for (const char* word : {"password", "token", "code", "email", "secret", "key"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

namespace {
// Keys are logged only when they look like keys; anything else may be a secret sent the wrong way.
bool plainKey(const std::string& key) {
  return !key.empty() && key.size() <= 40 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}
}  // namespace

std::string loggableTarget(const HttpRequest& request) {
  std::string target = request.path;
  char separator = '?';
  for (const auto& [key, value] : urlQuery(request)) {
    target += separator;
    separator = '&';
    if (!plainKey(key)) {
      target += "[redacted]";
      continue;
    }
    target += key;
    // A plain key with an empty value is written without '=', so "?a=" and "?a" both come out as
    // "?a".
    if (isSensitiveKey(key))
      target += "=[redacted]";
    else if (!value.empty())
      target += "=" + queryValueEncoded(value);
  }
  return target;
}

}  // namespace selvarinex::server
