#pragma once

#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

namespace selvarinex::server {

using QueryValues = std::vector<std::pair<std::string, std::string>>;

// The query of the request address only, decoded, in the order sent. httplib also merges
// form-encoded bodies into Request::params; those count neither as query values nor go to the log.
QueryValues urlQuery(const httplib::Request& request);

}  // namespace selvarinex::server
