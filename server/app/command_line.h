#pragma once

namespace selvarinex::server {

// selvarinex-server [options]            serve
// selvarinex-server migrate [options]    apply pending migrations and exit
// selvarinex-server seed demo [options]  seed the demo businesses and exit
// selvarinex-server feedback list [--since DATE] [options]   print the users' feedback and exit
// selvarinex-server release-key KEYFILE [--show]        make an installer signing key (or only show one), print its public key
// selvarinex-server sign-release FILE --key KEYFILE     write FILE.sig
// selvarinex-server backup | restore | verify-backup   see server/ops/ops_commands.h
int runCommandLine(int argc, char** argv);

}  // namespace selvarinex::server
