// The executable as operators run it: command line, free port, subcommands and a clean stop.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// Beside this test binary: both land in the build's bin folder.
std::filesystem::path serverBinary() {
  // An empty variable counts as unset.
  const char* folder = std::getenv("SELVARINEX_BIN_DIR");
  if (folder && *folder) return std::filesystem::path(folder) / "selvarinex-server";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "selvarinex-server";
}

// The caller owns both: the process has to be waited for with exitCodeOf and the descriptor
// closed. Both stay -1 when no pipe could be made.
struct Process {
  pid_t pid = -1;
  int errorOutput = -1;  // read end of the child's standard error
};

// Starts the server without waiting for it. Only standard error goes into the pipe; standard
// output stays that of the test. If the fork fails, pid is -1.
Process start(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // These pointers refer to the strings in binary and arguments, which live until execv replaces
    // the process. The list has to end with a null pointer.
    std::vector<char*> argv;
    const std::string binary = serverBinary().string();
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv failed. _exit leaves without running the exit handlers and flushing
    // the buffers that the child copied from the test process.
    _exit(127);
  }
  // The parent has to give up its copy of the write end. While it is open, read would not report
  // the end of the output after the child has gone, and readUntil would wait forever.
  close(pipeEnds[1]);
  return {pid, pipeEnds[0]};
}

// Reads the child's standard error until a line matches and returns that line (empty on a miss, with
// the text read so far in `seen`). Capture groups are read from the returned line, which outlives them.
std::string readUntil(int fd, const std::regex& pattern, std::string& seen) {
  char buffer[512];
  // Complete lines already in `seen` are searched before more is read. Each line looked at is
  // removed, matching or not, and an unfinished one waits for its rest: "listen" and "ing on
  // ...\n" from two reads are matched as one line. The next call goes on from there.
  while (true) {
    std::string::size_type newline;
    while ((newline = seen.find('\n')) != std::string::npos) {
      const std::string line = seen.substr(0, newline);
      seen.erase(0, newline + 1);
      if (std::regex_search(line, pattern)) return line;
    }
    const ssize_t count = read(fd, buffer, sizeof buffer);
    // Zero means the child has closed its standard error, usually by ending; a negative count is a
    // read error.
    if (count <= 0) return {};
    seen.append(buffer, static_cast<std::size_t>(count));
  }
}

// Waits for the end of the process and frees its entry. Death by a signal becomes 128 plus its
// number, 143 for SIGTERM, so it cannot pass for a clean exit with 0.
int exitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ServerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(serverBinary())) GTEST_SKIP() << "selvarinex-server is not built here";
    // The test's name is included because the tests of this suite may run at the same time, each
    // needing its own database.
    dataDir_ = std::filesystem::temp_directory_path() / ("selvarinex-process-" + std::to_string(getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removed but not created: the server starts with a data folder that does not exist yet.
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir_); }

  std::filesystem::path dataDir_;
};

TEST_F(ServerProcess, ServesOnAFreePortAndStopsCleanlyOnSigterm) {
  // Port 0 lets the system choose a free port, so the real one is known only from the line the
  // server logs.
  Process server = start({"--data-dir", dataDir_.string(), "--listen", "127.0.0.1:0", "--threads", "2"});
  ASSERT_GT(server.pid, 0);
  std::string seen;
  const std::regex listeningLine("listening on http://127\\.0\\.0\\.1:(\\d+)");
  const std::string listening = readUntil(server.errorOutput, listeningLine, seen);
  ASSERT_FALSE(listening.empty()) << seen;
  std::smatch found;
  ASSERT_TRUE(std::regex_search(listening, found, listeningLine));
  const int port = std::stoi(found[1]);

  httplib::Client client("127.0.0.1", port);
  auto health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  auto signIn = client.Post("/api/auth/login?agent", R"({"email":"nobody@process.example","password":"x"})",
                            "application/json");
  ASSERT_TRUE(signIn);
  EXPECT_EQ(signIn->status, 401);

  // The server has to handle the signal itself: it logs that it stopped and exits with 0, where
  // the default action would give 143. The pipe stays open until it has ended, so its last lines
  // still have a reader.
  kill(server.pid, SIGTERM);
  EXPECT_FALSE(readUntil(server.errorOutput, std::regex("stopped"), seen).empty());
  EXPECT_EQ(exitCodeOf(server.pid), 0);
  close(server.errorOutput);
}

TEST_F(ServerProcess, MigrateAndSeedRunAndExit) {
  Process migrate = start({"migrate", "--data-dir", dataDir_.string()});
  EXPECT_EQ(exitCodeOf(migrate.pid), 0);
  close(migrate.errorOutput);
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "selvarinex.db"));

  // Works on the folder that migrate has just filled, in a process of its own.
  Process seed = start({"seed", "demo", "--data-dir", dataDir_.string()});
  EXPECT_EQ(exitCodeOf(seed.pid), 0);
  close(seed.errorOutput);
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "demo-accounts.txt"));

  // An unknown data set must be reported through the exit code.
  Process wrong = start({"seed", "everything", "--data-dir", dataDir_.string()});
  EXPECT_NE(exitCodeOf(wrong.pid), 0);
  close(wrong.errorOutput);
}

}  // namespace
