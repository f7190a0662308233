#pragma once

#include <string>

#include "server/net/http_message.h"

namespace selvarinex::server {

// The request's path and query as they may appear in a log: values of query keys that name a
// secret or a person (password, token, code, email) are replaced by "[redacted]".
std::string loggableTarget(const HttpRequest& request);

bool isSensitiveKey(const std::string& key);

}  // namespace selvarinex::server
