/*
 * Adds the backup, restore and verify commands to the main command line and runs the one that was
 * given. Registration comes first, then the caller parses, then runOperationsCommand completes the
 * options and dispatches. Each command does its work through the backup and restore functions,
 * prints a summary and returns an exit status; a BackupRefused from any of them becomes one line
 * on standard error and status 1.
 */
#include "server/ops/ops_commands.h"

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <sys/stat.h>

#include <ctime>
#include <iostream>

#include "server/app/service.h"
#include "server/common/clock.h"
#include "server/ops/backup.h"
#include "server/ops/backup_error.h"
#include "server/ops/backup_schedule.h"
#include "server/ops/restore.h"
#include "server/ops/verify_backup.h"

namespace selvarinex::server {

namespace {
// The milliseconds are cut off, so 1742031000123 prints as 2025-03-15 09:30:00 UTC.
std::string utcText(long long ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// Shared by backup and verify, so both report an archive in the same form. The member count leaves
// out the manifest, which does not list itself.
void describe(const BackupManifest& manifest, std::ostream& out) {
  long long rows = 0;
  for (const auto& [table, count] : manifest.rowCounts) rows += count;
  out << "  taken " << utcText(manifest.createdAtMs) << " by selvarinex-server " << manifest.serverVersion << ", "
      << (manifest.engine == Engine::Sqlite ? "SQLite" : "PostgreSQL") << ", migration " << manifest.migration << "\n"
      << "  " << manifest.members.size() << " members, " << manifest.rowCounts.size() << " tables, " << rows
      << " rows\n";
}

// An explicit --to wins when --backup-dir is given as well; the folder then plays no part, neither
// for the name nor for pruning.
int backup(const OperationsCommandLine& line, const ServerOptions& options) {
  if (line.backupTo.empty() && options.backupDir.empty())
    throw BackupRefused("backup needs --to FILE, or --backup-dir FOLDER for a dated archive there");
  const DatabaseTarget target = databaseTargetFor(options);
  // Opening a SQLite file that is not there would make an empty database and back that up.
  if (target.engine == Engine::Sqlite && !std::filesystem::exists(target.sqliteFile))
    throw BackupRefused("there is no database at " + target.sqliteFile.string() + ": check --data-dir");
  const SystemClock clock;
  Database database(target, 2);
  const auto archive = line.backupTo.empty() ? scheduledArchivePath(options.backupDir, clock.nowMs())
                                             : std::filesystem::path(line.backupTo);
  const BackupManifest manifest = takeBackup(options, database, archive, clock);
  std::cout << "Backup written to " << archive.string() << " (it holds personal data: keep it as safe as the server)\n";
  describe(manifest, std::cout);
  // Pruning follows a finished backup, so a failed one throws before any older archive is removed.
  // The new archive carries the same naming and counts towards the number kept.
  if (line.backupTo.empty())
    for (const auto& removed : pruneBackups(options.backupDir, static_cast<std::size_t>(options.backupKeep)))
      std::cout << "Removed the older " << removed.string() << "\n";
  return 0;
}

// Differing row counts give status 1, yet the restored folder stays in place: restoreBackup has
// already kept it by the time it returns, so the operator can look into the differences.
int restore(const OperationsCommandLine& line, const ServerOptions& options) {
  auto logger = makeConsoleLogger();
  const RestoreReport report = restoreBackup(line.restoreFrom, options, *logger);
  printRestoreReport(report, std::cout);
  if (!report.countsMatch()) {
    std::cerr << "selvarinex-server: the restored row counts differ from the backup's (marked above)\n";
    return 1;
  }
  std::cout << "Restored into " << options.dataDir.string() << ". Start the service on it to serve.\n";
  return 0;
}

// The success line is reached only when verifyBackup returns; its refusals travel as exceptions to
// runOperationsCommand.
int verify(const OperationsCommandLine& line) {
  const BackupManifest manifest = verifyBackup(line.verifyFile);
  std::cout << line.verifyFile << " is whole: every checksum matches and the database copy reads back\n";
  describe(manifest, std::cout);
  return 0;
}
}  // namespace

OperationsCommandLine addOperationsCommands(CLI::App& app, ServerOptions& options) {
  OperationsCommandLine line;
  app.add_option("--backup-dir", options.backupDir, "Folder for scheduled backups (and for `backup` without --to)");
  // A CLI11 check reports success as an empty string and failure as the message to show, so the
  // parser's exception is turned into text here. A bad interval is thereby refused during parsing,
  // before any command runs.
  app.add_option("--backup-every", line.backupEvery, "Time between scheduled backups: 6h, 30m, 1d")
      ->check([](const std::string& text) {
        try {
          parseBackupInterval(text);
          return std::string();
        } catch (const std::exception& failure) {
          return std::string(failure.what());
        }
      })
      ->capture_default_str();
  app.add_option("--backup-keep", options.backupKeep, "Scheduled backups kept in --backup-dir; older ones are removed")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  app.add_option("--metrics-token", options.metricsToken,
                 "Bearer token for GET /metrics (required behind a proxy; else loopback callers need none)");

  line.backup = app.add_subcommand("backup", "Write a backup archive of the database and the data folder's files");
  line.backup->add_option("--to", line.backupTo, "The archive to write (a new file)");
  // Fallthrough hands options the subcommand does not know to the main command, so shared ones
  // such as --backup-dir may also stand after the word `backup`.
  line.backup->fallthrough();
  line.restore = app.add_subcommand("restore", "Restore a backup archive into a new data folder (and empty database)");
  // The file has to exist already at parsing; whether it is a usable archive is found out later,
  // by restoreBackup.
  line.restore->add_option("--from", line.restoreFrom, "The archive")->required()->check(CLI::ExistingFile);
  line.restore->fallthrough();
  line.verify = app.add_subcommand("verify-backup", "Check a backup archive without restoring it");
  line.verify->add_option("file", line.verifyFile, "The archive")->required()->check(CLI::ExistingFile);
  return line;
}

// The interval is converted whether or not a command was given, because the serving process needs
// it too. The default "6h" becomes 21,600,000 ms.
std::optional<int> runOperationsCommand(const OperationsCommandLine& line, ServerOptions& options) {
  options.backupEveryMs = parseBackupInterval(line.backupEvery);
  // A subcommand converts to true when the parsed command line named it. The mask changes the
  // whole process and has to be set before the commands create files; 077 strips all group and
  // other permissions. Without a command it is left alone here.
  if (*line.backup || *line.restore || *line.verify) {
    // What these write is the service's data, personal data included: for this user alone, as the
    // service's own files are.
    ::umask(077);
  }
  // Only BackupRefused is handled; other exceptions go on to the caller.
  try {
    if (*line.backup) return backup(line, options);
    if (*line.restore) return restore(line, options);
    if (*line.verify) return verify(line);
  } catch (const BackupRefused& refusal) {
    std::cerr << "selvarinex-server: " << refusal.what() << "\n";
    return 1;
  }
  // No status means that none of these commands was asked for and the caller should carry on.
  return std::nullopt;
}

}  // namespace selvarinex::server
