#pragma once

namespace selvarinex::server {

// The version of this build ("1.0.5"), as written in the project's CMakeLists.txt.
const char* serverVersion();

}  // namespace selvarinex::server
