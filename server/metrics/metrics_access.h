#pragma once

#include <string>

#include "server/app/server_options.h"
#include "server/net/http_message.h"

namespace selvarinex::server {

// Who may read /metrics: a caller with the bearer --metrics-token, or a direct peer on this machine's
// loopback. Behind a proxy the token is required, since the proxy's own loopback address proves
// nothing about who asked it. Throws HttpError 401 (no or wrong token) or 403 (behind a proxy with
// no token configured at all).
void checkMetricsAccess(const HttpRequest& request, const ServerOptions& options);

// 127.0.0.0/8, ::1 and IPv4-mapped 127.x.
bool isLoopbackAddress(const std::string& address);

}  // namespace selvarinex::server
