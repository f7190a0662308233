#pragma once

#include "server/common/local_time.h"
#include "server/http/call.h"

namespace selvarinex::server {

// The caller's business's time zone: its dates, days and months are the shop's own.
BusinessTimeZone shopZone(Call& call);

}  // namespace selvarinex::server
