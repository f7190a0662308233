/*
 * Runs one external program to its end and returns its exit code with the tail of what it printed.
 * Standard output and error share one pipe, which the parent drains before it waits for the child;
 * waiting first could hang both once the pipe is full.
 */
#include "server/ops/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace selvarinex::server {

namespace {
constexpr std::size_t kKeptOutput = 4096;

// The result points into `texts`, which must outlive it and stay unchanged until the spawn. The
// closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}
}  // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
  ProgramRun run;
  int pipeEnds[2];
  // Close-on-exec drops both original pipe ends in the child; the copies made on descriptors 1 and
  // 2 do not inherit the flag and stay open.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    run.output = std::string("cannot make a pipe: ") + std::strerror(errno);
    return run;
  }
  std::vector<std::string> argumentTexts = arguments;
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  auto argv = pointers(argumentTexts);
  auto envp = pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  pid_t child = 0;
  const int started = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (started != 0) {
    ::close(pipeEnds[0]);
    run.output = "cannot start " + arguments.front() + ": " + std::strerror(started);
    return run;
  }
  char buffer[4096];
  // Reading ends when no writer is left, which is why the parent closed its own write end first.
  for (;;) {
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
    // Trimming only above 8192 bytes, back to 4096, avoids shifting the buffer on each read.
    if (run.output.size() > 2 * kKeptOutput) run.output.erase(0, run.output.size() - kKeptOutput);
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (run.output.size() > kKeptOutput) run.output.erase(0, run.output.size() - kKeptOutput);
  return run;
}

}  // namespace selvarinex::server
