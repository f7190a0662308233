#pragma once

namespace selvarinex::server {

// selvarinex-server [options]            serve
// selvarinex-server migrate [options]    apply pending migrations and exit
// selvarinex-server seed demo [options]  seed the demo businesses and exit
int runCommandLine(int argc, char** argv);

}  // namespace selvarinex::server
