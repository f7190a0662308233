#pragma once

#include <httplib.h>

#include "server/app/server_context.h"

namespace selvarinex::server {

// What applies to every request: a JSON {"message"} body on every error the library raises by
// itself (unknown path, oversized body, malformed request), and one log line per request with
// its secrets redacted.
void installServerHandlers(httplib::Server& server, ServerContext& context);

}  // namespace selvarinex::server
