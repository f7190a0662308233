/*
 * Writes one info line per call; a path of "-" is logged as it stands, without looking at the
 * query.
 */
#include "server/http/request_log.h"

#include <spdlog/spdlog.h>

#include "server/http/redaction.h"

namespace selvarinex::server {

void logRequest(ServerContext& context, const HttpRequest& request, int status) {
  context.log.info("{} {} {} {}", request.remoteAddress, request.method,
                   request.path == "-" ? std::string("-") : loggableTarget(request), status);
}

}  // namespace selvarinex::server
