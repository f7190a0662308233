#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server/net/http_message.h"

namespace selvarinex::server {

using QueryValues = std::vector<std::pair<std::string, std::string>>;

// The query of the request address only, decoded, in the order sent. Form-encoded bodies count
// neither as query values nor go to the log.
QueryValues urlQuery(const HttpRequest& request);

}  // namespace selvarinex::server
