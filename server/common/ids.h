#pragma once

namespace selvarinex::server {

// Row ids, cents and epoch milliseconds are all 64-bit; SOCI binds `long long` on every engine.
using Id = long long;

}  // namespace selvarinex::server
