// Installer signing as the operator runs it: release-key makes the key and prints the public key,
// sign-release writes FILE.sig, and only the signed bytes verify.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "server/release/release_signing.h"

namespace selvarinex::server::testing {
namespace {

// A non-empty SELVARINEX_BIN_DIR wins; without it the server is looked for beside the running test
// binary, whose path comes from the /proc/self/exe link and not from the working directory.
std::filesystem::path serverBinary() {
  const char* folder = std::getenv("SELVARINEX_BIN_DIR");
  if (folder && *folder) return std::filesystem::path(folder) / "selvarinex-server";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "selvarinex-server";
}

struct CommandRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs the server to its end and collects what it said. popen hands the line to a shell, which
// splits the arguments at spaces and joins standard error to the one pipe. The exit code stays -1
// when the pipe cannot be opened.
CommandRun runServer(const std::string& arguments) {
  CommandRun run;
  const std::string command = serverBinary().string() + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), count);
  // The output is read to its end first, so the command is never cut off while writing. pclose
  // then waits for it and returns a wait status, not an exit code: an exit with 1 has to be
  // unpacked by WEXITSTATUS.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Reads raw bytes, since a signature is not text. A file that cannot be opened reads as no bytes,
// so a missing signature shows up in the size check.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReleaseSigning : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(serverBinary())) GTEST_SKIP() << "selvarinex-server is not built here";
    // The process id keeps test processes running side by side apart. Whatever an earlier process
    // with the same id left behind is removed before the folder is made.
    folder_ = std::filesystem::temp_directory_path() / ("selvarinex-release-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "app.deb", std::ios::binary) << "installer bytes";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(ReleaseSigning, SignedInstallerVerifiesWithThePrintedKeyOnly) {
  const CommandRun key = runServer("release-key " + path("release.key"));
  ASSERT_EQ(key.exitCode, 0) << key.output;
  // The key is the first line of the output. Standard error is in the same text, so a warning
  // printed ahead of the key would be taken for it and fail the comparisons below.
  const std::string publicKey = key.output.substr(0, key.output.find('\n'));
  EXPECT_EQ(publicKey.size(), 44u) << publicKey;  // 32 bytes in base64
  EXPECT_EQ(publicKey, releasePublicKey(path("release.key")));
  const CommandRun shown = runServer("release-key " + path("release.key") + " --show");
  EXPECT_EQ(shown.output, publicKey + "\n");
  struct stat info {};
  ASSERT_EQ(stat(path("release.key").c_str(), &info), 0);
  // The mask drops the file type bits: a regular file's 0100600 becomes 0600, read and write for
  // the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const CommandRun sign = runServer("sign-release " + path("app.deb") + " --key " + path("release.key"));
  ASSERT_EQ(sign.exitCode, 0) << sign.output;
  const std::string signature = readFile(path("app.deb.sig"));
  // The file holds the 64 raw bytes; in base64 they would be 88 characters.
  EXPECT_EQ(signature.size(), 64u);

  EXPECT_TRUE(verifyRelease("installer bytes", signature, publicKey));
  // One more byte at the end, 16 instead of the 15 signed, is enough to fail.
  EXPECT_FALSE(verifyRelease("installer bytes.", signature, publicKey));
  const std::string otherKey = createReleaseKey(path("other.key"));
  EXPECT_FALSE(verifyRelease("installer bytes", signature, otherKey));
}

TEST_F(ReleaseSigning, RefusalsSayWhyAndChangeNothing) {
  ASSERT_EQ(runServer("release-key " + path("release.key")).exitCode, 0);
  // Kept to compare at the end: the first case runs release-key on this same path and must leave
  // the key as it is.
  const std::string keyBefore = readFile(path("release.key"));
  std::ofstream(path("not-a-key"), std::ios::binary) << "hello";

  struct Case {
    std::string arguments;
    std::string said;
  };
  // Each case has one thing wrong: the key file exists, the key is no key, the installer is
  // missing, or the key option is left out. The second text is what the output must contain.
  const std::vector<Case> cases{
      {"release-key " + path("release.key"), "already exists"},
      {"sign-release " + path("app.deb") + " --key " + path("not-a-key"), "is not a release key"},
      {"sign-release " + path("missing.deb") + " --key " + path("release.key"), "missing.deb"},
      {"sign-release " + path("app.deb"), "--key"},
  };
  for (const Case& c : cases) {
    const CommandRun run = runServer(c.arguments);
    EXPECT_NE(run.exitCode, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.arguments << "\n" << run.output;
  }
  EXPECT_EQ(readFile(path("release.key")), keyBefore);
  // Two of the cases name an app.deb that exists, so a signature file here would mean one was
  // written although no usable key was given.
  EXPECT_FALSE(std::filesystem::exists(path("app.deb.sig")));
}

}  // namespace
}  // namespace selvarinex::server::testing
