#pragma once

#include "server/app/server_options.h"
#include "server/auth/password_hasher.h"
#include "server/common/clock.h"
#include "server/mail/mailer.h"
#include "server/store/database.h"

namespace spdlog {
class logger;
}

namespace selvarinex::server {

class ServiceMetrics;

// What every handler may use. Lives as long as the service; shared by all request threads.
struct ServerContext {
  const ServerOptions& options;
  Database& database;
  const Clock& clock;
  Mailer& mailer;
  const PasswordHasher& passwords;
  spdlog::logger& log;
  ServiceMetrics& metrics;  // counters for /metrics (server/metrics/service_metrics.h)
};

}  // namespace selvarinex::server
