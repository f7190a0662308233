#pragma once

#include <optional>
#include <string>

#include "server/app/server_options.h"

namespace CLI {
class App;
}

namespace selvarinex::server {

// The operators' commands and options for backups and monitoring, added to the main command line:
//   selvarinex-server backup --data-dir D [--database URL] (--to FILE | --backup-dir B [--backup-keep N])
//   selvarinex-server restore --from FILE --data-dir NEW [--database URL]
//   selvarinex-server verify-backup FILE
// and, for serving, --backup-dir B --backup-every 6h --backup-keep 28 --metrics-token T.
struct OperationsCommandLine {
  CLI::App* backup = nullptr;
  CLI::App* restore = nullptr;
  CLI::App* verify = nullptr;
  std::string backupTo;
  std::string restoreFrom;
  std::string verifyFile;
  std::string backupEvery = "6h";
};

OperationsCommandLine addOperationsCommands(CLI::App& app, ServerOptions& options);

// After parsing: puts the parsed texts into `options`, then runs the command given, if it is one of
// these; gives its exit status. None when the command line asks for something else.
std::optional<int> runOperationsCommand(const OperationsCommandLine& line, ServerOptions& options);

}  // namespace selvarinex::server
