/*
 * Wraps pg_dump and pg_restore as calls that either succeed or throw BackupRefused. Each function
 * only picks a program and its arguments; run() adds the login, starts the program and turns a
 * failure into a message.
 */
#include "server/ops/postgres_tools.h"

#include <vector>

#include "server/ops/backup_error.h"
#include "server/ops/child_process.h"
#include "server/store/postgres_url.h"

namespace selvarinex::server {

namespace {
// An empty `url` means that no database is involved, so neither --dbname nor a password is passed
// on. The password goes through the environment because arguments show up in process listings.
void run(const std::string& program, std::vector<std::string> arguments, const std::string& url) {
  std::vector<std::string> environment;
  if (!url.empty()) {
    const PostgresToolLogin login = postgresToolLogin(url);
    arguments.push_back("--dbname=" + login.keywords);
    if (login.password) environment.push_back("PGPASSWORD=" + *login.password);
  }
  // runProgram expects the program's name as the first argument.
  arguments.insert(arguments.begin(), program);
  const ProgramRun result = runProgram(arguments, environment);
  if (result.exitCode != 0) {
    std::string said = result.output;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    // A negative code has no exit number to show, so it is left out; otherwise the text reads like
    // "pg_dump failed (exit 1): ...".
    throw BackupRefused(program + " failed" + (result.exitCode < 0 ? "" : " (exit " + std::to_string(result.exitCode) + ")") +
                        (said.empty() ? std::string() : ": " + said));
  }
}
}  // namespace

// --no-password makes the program fail instead of waiting for a password to be typed.
void dumpPostgres(const std::string& url, const std::string& snapshot, const std::filesystem::path& file) {
  run("pg_dump", {"--format=custom", "--no-password", "--snapshot=" + snapshot, "--file=" + file.string()}, url);
}

void restorePostgres(const std::string& url, const std::filesystem::path& file) {
  // Ownership and grants belong to the cluster the dump came from; the restoring role owns it all.
  run("pg_restore", {"--no-owner", "--no-privileges", "--exit-on-error", "--single-transaction", "--no-password",
                     file.string()},
      url);
}

void checkPostgresDump(const std::filesystem::path& file) { run("pg_restore", {"--list", file.string()}, {}); }

}  // namespace selvarinex::server
