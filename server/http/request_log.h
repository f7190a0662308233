#pragma once

#include "server/app/server_context.h"
#include "server/net/http_message.h"

namespace selvarinex::server {

// One log line per answered request: client address, method, target with its secrets redacted, status.
void logRequest(ServerContext& context, const HttpRequest& request, int status);

}  // namespace selvarinex::server
