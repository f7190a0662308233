#include "server/app/service.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <sys/stat.h>

#include <chrono>
#include <stdexcept>

#include "server/common/fixed_clock.h"
#include "server/common/log_escaping.h"
#include "server/http/request_log.h"
#include "server/http/routes.h"
#include "server/mail/mail_queue.h"
#include "server/metrics/service_metrics.h"
#include "server/net/descriptor_budget.h"
#include "server/net/http_listener.h"
#include "server/ops/backup_schedule.h"
#include "server/seed/demo_seed.h"
#include "server/store/migrations.h"

namespace selvarinex::server {

DatabaseTarget databaseTargetFor(const ServerOptions& options) {
  if (options.databaseUrl.empty()) return DatabaseTarget::sqlite(options.dataDir / "selvarinex.db");
  if (options.databaseUrl.rfind("postgresql://", 0) != 0 && options.databaseUrl.rfind("postgres://", 0) != 0)
    throw std::invalid_argument("--database takes a postgresql:// URL");
  return DatabaseTarget::postgres(options.databaseUrl);
}

namespace {
constexpr const char* kLogPattern = "%Y-%m-%d %H:%M:%S.%e %l %v";
}  // namespace

std::shared_ptr<spdlog::logger> makeConsoleLogger() {
  auto logger = std::make_shared<spdlog::logger>("selvarinex", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  logger->set_pattern(kLogPattern);
  return logger;
}

Service::Service(ServerOptions options, Hooks hooks)
    : options_(std::move(options)),
      clock_(hooks.clock ? hooks.clock : clockFromEnvironment()),
      logger_(hooks.logger ? hooks.logger : makeConsoleLogger()),
      metrics_(std::make_unique<ServiceMetrics>()) {
  if (options_.threads < 1) throw std::invalid_argument("--threads must be at least 1");
  // Every line, whoever logs it, escapes what a request could smuggle in (line breaks, terminal codes).
  logger_->set_formatter(escapingLogFormatter(kLogPattern));
}

Service::~Service() {
  stop();
  listener_.reset();  // waits for requests still running, before the database goes
  scheduler_.reset();
}

void Service::prepare() {
  // The folder holds the database, sessions and mailed reset codes: nothing in it is for other users.
  ::umask(077);
  std::filesystem::create_directories(options_.dataDir);
  std::error_code unchanged;
  std::filesystem::permissions(options_.dataDir, std::filesystem::perms::owner_all, unchanged);
  if (unchanged) logger_->warn("{} stays readable by others: {}", options_.dataDir.string(), unchanged.message());
  passwords_ = std::make_unique<PasswordHasher>(options_.passwordCost);
  // Every request thread holds at most one connection; two more for start-up work and operators.
  database_ = std::make_unique<Database>(databaseTargetFor(options_), static_cast<std::size_t>(options_.threads) + 2);
  if (options_.smtpUrl.empty())
    mailer_ = std::make_unique<MailQueue>(
        std::make_unique<OutboxMailer>(options_.dataDir / "outbox", options_.mailFrom, *clock_), *logger_);
  else
    mailer_ = std::make_unique<MailQueue>(
        std::make_unique<SmtpMailer>(options_.smtpUrl, options_.mailFrom, *clock_), *logger_);
  context_ = std::make_unique<ServerContext>(
      ServerContext{options_, *database_, *clock_, *mailer_, *passwords_, *logger_, *metrics_});

  const int applied = migrate(*database_, *logger_);
  logger_->info("database ready ({} on {}, {} migrations applied)",
                database_->engine() == Engine::Sqlite ? "SQLite" : "PostgreSQL",
                database_->engine() == Engine::Sqlite ? options_.dataDir.string() : "the given server", applied);
  if (!options_.seed.empty()) {
    if (options_.seed != "demo") throw std::invalid_argument("the only seed is 'demo'");
    seedDemo(*context_, DemoSeedOptions{options_.demoPassword});
  }
  if (!options_.backupDir.empty()) scheduler_ = std::make_unique<BackupScheduler>(*context_);
}

int Service::bind() {
  if (!context_) throw std::logic_error("prepare() before bind()");
  HttpLimits limits = options_.http;
  // Descriptors beyond the clients: the database pool, the log, mail and some room for operators.
  const auto threads = static_cast<std::size_t>(options_.threads);
  limits.maxConnections = connectionBudget(limits.maxConnections, threads + 64);
  listener_ = std::make_unique<HttpListener>(
      limits, threads,
      [this](const HttpRequest& request, HttpResponse& response) {
        const auto started = std::chrono::steady_clock::now();
        const std::string& route = routes_.dispatch(request, response);
        metrics_->requestAnswered(route, request.method, response.status,
                                  std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
      },
      [this](const HttpRequest& request, int status) { logRequest(*context_, request, status); });
  metrics_->readLiveFiguresFrom([this] {
    const PoolFigures pool = database_->poolFigures();
    auto* queue = dynamic_cast<MailQueue*>(mailer_.get());
    return LiveFigures{static_cast<double>(listener_->openConnections()),
                       static_cast<double>(listener_->requestsInProgress()),
                       queue ? static_cast<double>(queue->queued()) : 0.0,
                       static_cast<double>(pool.size),
                       static_cast<double>(pool.inUse),
                       static_cast<double>(pool.waits),
                       pool.waitSeconds};
  });
  if (!options_.tlsCert.empty() || !options_.tlsKey.empty()) listener_->useTls(options_.tlsCert, options_.tlsKey);
  Routes routes{Router(routes_, *context_, "/api"), Router(routes_, *context_, "")};
  registerRoutes(routes);

  const int port = listener_->bind(options_.listenHost, options_.listenPort);
  // Links to uploads need our address; without --public-url it is the one we listen on (the
  // request threads start in run(), so nobody reads it before it is set).
  if (options_.publicUrl.empty()) {
    const bool ipv6 = options_.listenHost.find(':') != std::string::npos;
    options_.publicUrl = std::string(options_.tlsCert.empty() ? "http://" : "https://") +
                         (ipv6 ? "[" + options_.listenHost + "]" : options_.listenHost) + ":" + std::to_string(port);
  }
  logger_->info("listening on {}://{}:{} ({} connections at most)", options_.tlsCert.empty() ? "http" : "https",
                options_.listenHost, port, limits.maxConnections);
  return port;
}

void Service::run() {
  if (!listener_) throw std::logic_error("bind() before run()");
  if (stopped_) return;
  if (scheduler_) scheduler_->start();
  listener_->run();
  if (scheduler_) scheduler_->stop();
  logger_->info("stopped");
}

void Service::stop() {
  stopped_ = true;
  if (listener_) listener_->stop();
}

bool Service::running() const { return listener_ && listener_->running(); }

}  // namespace selvarinex::server
