#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "server/auth/password_hasher.h"
#include "server/net/http_limits.h"

namespace selvarinex::server {

// Everything the command line sets, with the defaults an operator gets without flags.
struct ServerOptions {
  std::filesystem::path dataDir = "data";
  std::string databaseUrl;  // postgresql://...; empty means SQLite at dataDir/selvarinex.db
  std::string listenHost = "127.0.0.1";
  int listenPort = 8080;  // 0 picks a free port
  std::string tlsCert;
  std::string tlsKey;
  std::string publicUrl;  // how clients reach us (upload links); empty: the bound listen address
  std::string smtpUrl;    // empty: mail goes to dataDir/outbox as .eml files
  std::string mailFrom = "Selvarinex Business <no-reply@selvarinex.local>";
  int threads = 8;  // request handlers at once; the I/O itself needs no thread per client
  bool behindProxy = false;  // trust X-Forwarded-For for the client address (rate limits)

  // Deadlines and sizes per client. maxBodyBytes bounds uploads; JSON bodies are held to far less.
  HttpLimits http;
  long long sessionLifetimeMs = 30LL * 24 * 3600 * 1000;
  long long resetCodeLifetimeMs = 15LL * 60 * 1000;
  PasswordCost passwordCost = PasswordCost::interactive();

  // Application properties handed out with every sign-in. The application asks for an update when
  // the minimum version is above the number it was built for.
  std::string appVersion = "1.0.5";
  std::string minAppVersion = "1";

  // Operations: scheduled backups (server/ops/backup_schedule.h) and who may read /metrics.
  std::filesystem::path backupDir;  // empty: no scheduled backups
  long long backupEveryMs = 6 * 3'600'000LL;
  int backupKeep = 28;
  std::string metricsToken;  // empty: /metrics only for loopback peers (and nobody behind a proxy)

  std::string seed;          // "demo" seeds the demo businesses before serving
  std::string demoPassword;  // empty: each demo account gets a random password
};

}  // namespace selvarinex::server
