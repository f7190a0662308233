#pragma once

#include <string>

#include "server/http/call.h"

namespace selvarinex::server {

// A business logo is a picture the caller's business uploaded to this service: the application
// loads it for every user of the business, so an address of another host is never taken. 400 with
// the reason otherwise.
void checkLogoLink(Call& call, const std::string& link);

}  // namespace selvarinex::server
