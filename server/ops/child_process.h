#pragma once

#include <string>
#include <vector>

namespace selvarinex::server {

struct ProgramRun {
  int exitCode = -1;   // -1 when it could not start or was ended by a signal
  std::string output;  // the last few kilobytes it wrote (standard output and error together)
};

// Runs a program found on PATH with these arguments and, besides this process's environment,
// `extraEnvironment` ("NAME=value"); waits for it. Its standard input is /dev/null.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {});

}  // namespace selvarinex::server
