#include "server/app/command_line.h"

#include <CLI/CLI.hpp>
#include <pthread.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "server/app/feedback_listing.h"
#include "server/app/service.h"
#include "server/ops/ops_commands.h"
#include "server/release/release_signing.h"
#include "server/seed/demo_seed.h"
#include "server/store/migrations.h"

namespace selvarinex::server {

namespace {
void parseListen(const std::string& listen, ServerOptions& options) {
  const auto colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) throw CLI::ValidationError("--listen", "expected HOST:PORT");
  std::string host = listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int port = 0;
  try {
    port = std::stoi(listen.substr(colon + 1));
  } catch (const std::exception&) {
    throw CLI::ValidationError("--listen", "the port must be a number");
  }
  if (port < 0 || port > 65535) throw CLI::ValidationError("--listen", "the port must be 0 to 65535");
  options.listenHost = host;
  options.listenPort = port;
}

int serve(const ServerOptions& options) {
  // Signals are taken by one waiting thread, so a stop request never interrupts a request thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  Service service(options);
  service.prepare();
  service.bind();
  std::thread waiter([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    service.context().log.info("stopping: finishing the requests in progress");
    service.stop();
  });
  service.run();
  pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when run() ended by itself
  waiter.join();
  return 0;
}

int migrateOnly(const ServerOptions& options) {
  ServerOptions quiet = options;
  quiet.seed.clear();
  Service service(quiet);
  service.prepare();
  return 0;
}

int seedOnly(const ServerOptions& options) {
  Service service(options);
  service.prepare();
  std::cout << "Demo data ready. Sign-ins: " << (options.dataDir / "demo-accounts.txt").string() << "\n";
  return 0;
}

int listFeedback(const ServerOptions& options, const std::string& since) {
  const auto sinceMs = since.empty() ? std::optional<long long>(0) : parseFeedbackSince(since);
  if (!sinceMs) {
    std::cerr << "selvarinex-server: --since takes a date, 2025-03-15 or 2025-03-15T09:30:00 (UTC), not " << since
              << "\n";
    return 2;
  }
  ServerOptions quiet = options;
  quiet.seed.clear();
  Service service(quiet);
  service.prepare();
  Connection connection = service.database().connect();
  printFeedback(connection, options.dataDir, *sinceMs, std::cout);
  return 0;
}

int makeReleaseKey(const std::string& keyFile, bool showOnly) {
  if (showOnly) {
    std::cout << releasePublicKey(keyFile) << "\n";
    return 0;
  }
  const std::string publicKey = createReleaseKey(keyFile);
  std::cout << publicKey << "\n";
  std::cerr << "Secret key written to " << keyFile << " (keep it off the server). The line above is the public key:\n"
            << "give it to the application as installer_public_key in selvarinex.ini, or as\n"
            << "SELVARINEX_INSTALLER_PUBLIC_KEY in its environment.\n";
  return 0;
}

int signReleaseFile(const std::string& file, const std::string& keyFile) {
  std::cout << signRelease(file, keyFile).string() << "\n";
  return 0;
}
}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{"Selvarinex Business backend service"};
  ServerOptions options;
  std::string listen = "127.0.0.1:8080";
  std::string dataDir = options.dataDir.string();

  app.add_option("--data-dir", dataDir, "Folder for the SQLite database, the outbox and uploads")
      ->capture_default_str();
  app.add_option("--database", options.databaseUrl, "PostgreSQL URL (postgresql://...); SQLite when absent");
  app.add_option("--listen", listen, "Address and port to listen on (port 0 picks a free one)")
      ->capture_default_str();
  app.add_option("--seed", options.seed, "Seed demo data before serving")->check(CLI::IsMember({"demo"}));
  app.add_option("--demo-password", options.demoPassword,
                 "One password for every demo account (default: random, written to DATA/demo-accounts.txt)");
  app.add_option("--tls-cert", options.tlsCert, "PEM certificate: serve HTTPS")->check(CLI::ExistingFile);
  app.add_option("--tls-key", options.tlsKey, "PEM private key of the certificate")->check(CLI::ExistingFile);
  app.add_option("--public-url", options.publicUrl, "Address clients use to reach this service");
  app.add_option("--smtp-url", options.smtpUrl, "SMTP server for mail (smtp://user:pass@host:587); outbox when absent");
  app.add_option("--mail-from", options.mailFrom, "Sender of the mail we send")->capture_default_str();
  app.add_option("--threads", options.threads, "Requests handled at once (database connections)")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  app.add_option("--max-connections", options.http.maxConnections, "Open client connections at most")
      ->check(CLI::Range(16, 1'000'000))
      ->capture_default_str();
  app.add_option("--min-app-version", options.minAppVersion,
                 "Minimum application build number; older applications are asked to update")
      ->capture_default_str();
  app.add_flag("--behind-proxy", options.behindProxy, "Take the client address from X-Forwarded-For");

  auto* migrateCommand = app.add_subcommand("migrate", "Apply pending database migrations and exit");
  migrateCommand->fallthrough();
  auto* seedCommand = app.add_subcommand("seed", "Seed demo data and exit");
  std::string seedName;
  seedCommand->add_option("name", seedName, "What to seed")->required()->check(CLI::IsMember({"demo"}));
  seedCommand->fallthrough();
  auto* feedbackCommand = app.add_subcommand("feedback", "What users sent from the application");
  auto* feedbackList = feedbackCommand->add_subcommand("list", "Print the feedback received, oldest first");
  std::string feedbackSince;
  feedbackList->add_option("--since", feedbackSince, "Only feedback from this day (UTC): 2025-03-15");
  feedbackList->fallthrough();
  feedbackCommand->fallthrough();
  feedbackCommand->require_subcommand(1);
  auto* releaseKeyCommand =
      app.add_subcommand("release-key", "Make a key pair for signing installers and print its public key");
  std::string releaseKeyFile;
  releaseKeyCommand->add_option("keyfile", releaseKeyFile, "Where to write the secret key (a new file)")->required();
  bool showReleaseKey = false;
  releaseKeyCommand->add_flag("--show", showReleaseKey, "Only print the public key of an existing key file");
  auto* signCommand = app.add_subcommand("sign-release", "Sign an installer: writes FILE.sig beside it");
  std::string releaseFile;
  signCommand->add_option("file", releaseFile, "The installer to sign")->required()->check(CLI::ExistingFile);
  signCommand->add_option("--key", releaseKeyFile, "The secret key made by release-key")
      ->required()
      ->check(CLI::ExistingFile);
  const OperationsCommandLine operations = addOperationsCommands(app, options);
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
    parseListen(listen, options);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  options.dataDir = dataDir;
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    std::cerr << "selvarinex-server: --tls-cert and --tls-key go together\n";
    return 2;
  }

  try {
    if (const auto status = runOperationsCommand(operations, options)) return *status;
    if (*migrateCommand) return migrateOnly(options);
    if (*feedbackList) return listFeedback(options, feedbackSince);
    if (*releaseKeyCommand) return makeReleaseKey(releaseKeyFile, showReleaseKey);
    if (*signCommand) return signReleaseFile(releaseFile, releaseKeyFile);
    if (*seedCommand) {
      options.seed = seedName;
      return seedOnly(options);
    }
    return serve(options);
  } catch (const std::exception& failure) {
    std::cerr << "selvarinex-server: " << failure.what() << "\n";
    return 1;
  }
}

}  // namespace selvarinex::server
