#pragma once

#include <atomic>
#include <memory>

#include "server/app/server_context.h"
#include "server/app/server_options.h"
#include "server/http/route_table.h"

namespace spdlog {
class logger;
}

namespace selvarinex::server {

class BackupScheduler;
class ServiceMetrics;

// The whole backend in one object: database, migrations, mail, route table and HTTP listener.
// main() and the test fixture drive it the same way: prepare, bind, run (blocking) and stop from
// another thread.
class Service {
 public:
  struct Hooks {
    std::shared_ptr<const Clock> clock;      // default: the system clock
    std::shared_ptr<spdlog::logger> logger;  // default: standard error
  };

  explicit Service(ServerOptions options, Hooks hooks = {});
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Opens the database, applies pending migrations and, when asked, seeds the demo data.
  void prepare();
  // Binds the listen address; returns the port (useful with port 0).
  int bind();
  // Serves until stop(); returns at once when stop() came first.
  void run();
  void stop();
  bool running() const;

  ServerContext& context() { return *context_; }
  Database& database() { return *database_; }
  const ServerOptions& options() const { return options_; }
  ServiceMetrics& metrics() { return *metrics_; }
  // Present with --backup-dir, after prepare(); its thread runs while run() does.
  BackupScheduler* backupScheduler() { return scheduler_.get(); }

 private:
  ServerOptions options_;
  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<spdlog::logger> logger_;
  std::unique_ptr<PasswordHasher> passwords_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<Mailer> mailer_;
  std::unique_ptr<ServiceMetrics> metrics_;
  std::unique_ptr<ServerContext> context_;
  RouteTable routes_;
  std::unique_ptr<BackupScheduler> scheduler_;
  // Declared last: destroyed first, so no request is still running when the rest goes.
  std::unique_ptr<class HttpListener> listener_;
  std::atomic<bool> stopped_{false};
};

// Where the data lives for these options: PostgreSQL when a URL is given, else the SQLite file.
DatabaseTarget databaseTargetFor(const ServerOptions& options);

std::shared_ptr<spdlog::logger> makeConsoleLogger();

}  // namespace selvarinex::server
