#pragma once

#include <string>

#include <httplib.h>

namespace selvarinex::server {

// The request's path and query as they may appear in a log: values of query keys that name a
// secret or a person (password, token, code, email) are replaced by "[redacted]".
std::string loggableTarget(const httplib::Request& request);

bool isSensitiveKey(const std::string& key);

}  // namespace selvarinex::server
