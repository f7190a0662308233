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

// What every handler may use. Lives as long as the service; shared by all request threads.
struct ServerContext {
  const ServerOptions& options;
  Database& database;
  const Clock& clock;
  Mailer& mailer;
  const PasswordHasher& passwords;
  spdlog::logger& log;
};

}  // namespace selvarinex::server
