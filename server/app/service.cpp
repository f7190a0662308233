#include "server/app/service.h"

#include <httplib.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

#include "server/common/fixed_clock.h"
#include "server/http/routes.h"
#include "server/http/server_handlers.h"
#include "server/mail/mail_queue.h"
#include "server/seed/demo_seed.h"
#include "server/store/migrations.h"

namespace selvarinex::server {

DatabaseTarget databaseTargetFor(const ServerOptions& options) {
  if (options.databaseUrl.empty()) return DatabaseTarget::sqlite(options.dataDir / "selvarinex.db");
  if (options.databaseUrl.rfind("postgresql://", 0) != 0 && options.databaseUrl.rfind("postgres://", 0) != 0)
    throw std::invalid_argument("--database takes a postgresql:// URL");
  return DatabaseTarget::postgres(options.databaseUrl);
}

std::shared_ptr<spdlog::logger> makeConsoleLogger() {
  auto logger = std::make_shared<spdlog::logger>("selvarinex", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
  return logger;
}

Service::Service(ServerOptions options, Hooks hooks)
    : options_(std::move(options)),
      clock_(hooks.clock ? hooks.clock : clockFromEnvironment()),
      logger_(hooks.logger ? hooks.logger : makeConsoleLogger()) {
  if (options_.threads < 1) throw std::invalid_argument("--threads must be at least 1");
}

Service::~Service() { stop(); }

void Service::prepare() {
  std::filesystem::create_directories(options_.dataDir);
  passwords_ = std::make_unique<PasswordHasher>(options_.passwordCost);
  // Every request thread holds at most one connection; two more for start-up work and operators.
  database_ = std::make_unique<Database>(databaseTargetFor(options_), static_cast<std::size_t>(options_.threads) + 2);
  if (options_.smtpUrl.empty())
    mailer_ = std::make_unique<MailQueue>(
        std::make_unique<OutboxMailer>(options_.dataDir / "outbox", options_.mailFrom, *clock_), *logger_);
  else
    mailer_ = std::make_unique<MailQueue>(
        std::make_unique<SmtpMailer>(options_.smtpUrl, options_.mailFrom, *clock_), *logger_);
  context_ = std::make_unique<ServerContext>(ServerContext{options_, *database_, *clock_, *mailer_, *passwords_, *logger_});

  const int applied = migrate(*database_, *logger_);
  logger_->info("database ready ({} on {}, {} migrations applied)",
                database_->engine() == Engine::Sqlite ? "SQLite" : "PostgreSQL",
                database_->engine() == Engine::Sqlite ? options_.dataDir.string() : "the given server", applied);
  if (!options_.seed.empty()) {
    if (options_.seed != "demo") throw std::invalid_argument("the only seed is 'demo'");
    seedDemo(*context_, DemoSeedOptions{options_.demoPassword});
  }
}

int Service::bind() {
  if (!context_) throw std::logic_error("prepare() before bind()");
  if (!options_.tlsCert.empty() || !options_.tlsKey.empty()) {
    auto secure = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
    if (!secure->is_valid()) throw std::runtime_error("the TLS certificate or key cannot be used");
    server_ = std::move(secure);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  const auto threads = static_cast<std::size_t>(options_.threads);
  // The library takes ownership of the pool it is handed.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_payload_max_length(options_.maxBodyBytes);
  installServerHandlers(*server_, *context_);
  Routes routes{Router(*server_, *context_, "/api"), Router(*server_, *context_, "")};
  registerRoutes(routes);

  const int port = options_.listenPort == 0 ? server_->bind_to_any_port(options_.listenHost)
                                            : (server_->bind_to_port(options_.listenHost, options_.listenPort)
                                                   ? options_.listenPort
                                                   : -1);
  if (port < 0)
    throw std::runtime_error("cannot listen on " + options_.listenHost + ":" + std::to_string(options_.listenPort));
  logger_->info("listening on {}://{}:{}", options_.tlsCert.empty() ? "http" : "https", options_.listenHost, port);
  return port;
}

void Service::run() {
  if (!server_) throw std::logic_error("bind() before run()");
  if (stopped_) return;
  server_->listen_after_bind();
  logger_->info("stopped");
}

void Service::stop() {
  stopped_ = true;
  if (server_) server_->stop();
}

bool Service::running() const { return server_ && server_->is_running(); }

}  // namespace selvarinex::server
