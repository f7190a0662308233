// What operators and load balancers ask: /metrics for a monitoring stack, /ready for a proxy's
// health check. /health (site_routes.cpp) stays the plain "the process answers".

#include <spdlog/spdlog.h>

#include "server/http/http_error.h"
#include "server/http/routes.h"
#include "server/metrics/metrics_access.h"
#include "server/metrics/service_metrics.h"
#include "server/store/backup_run_store.h"
#include "server/store/migrations.h"
#include "server/store/table_census.h"

namespace selvarinex::server {

namespace {
BackupFigures backupFigures(Connection& connection) {
  BackupFigures figures;
  if (highestAppliedMigration(connection) < kBackupRunsMigration) return figures;
  BackupRunStore runs(connection);
  figures.lastSuccessMs = runs.lastSuccessAt();
  if (const auto last = runs.lastRun()) {
    figures.lastRunMs = last->finishedAtMs;
    figures.lastRunFailed = !last->succeeded;
  }
  return figures;
}

void metrics(Call& call) {
  checkMetricsAccess(call.request, call.context.options);
  BackupFigures backups;
  try {
    backups = backupFigures(call.db());
  } catch (const std::exception& failure) {
    // The counters of this process are worth reading even while the database is away.
    call.context.log.warn("/metrics could not read the backups table: {}", failure.what());
  }
  call.response.status = 200;
  call.response.setContent(call.context.metrics.exposition(backups), "text/plain; version=0.0.4; charset=utf-8");
}

// 503 names why: the database cannot be reached, a migration is running, or the schema is behind
// this build (another process is about to migrate it). The proxy then sends the requests elsewhere.
void ready(Call& call) {
  std::string waitingFor;
  try {
    Connection& connection = call.db();
    if (migrationsRunning(connection))
      waitingFor = "Database migrations are running";
    else if (highestAppliedMigration(connection) < newestMigrationNumber())
      waitingFor = "The database schema is behind this server: migrations are pending";
  } catch (const std::exception& failure) {
    // The first line only: a database error may quote values.
    const std::string reason = failure.what();
    call.context.log.warn("/ready: the database cannot be reached: {}", reason.substr(0, reason.find('\n')));
    waitingFor = "The database cannot be reached";
  }
  if (!waitingFor.empty()) return call.replyMessage(waitingFor, 503);
  call.reply({{"status", "ready"}});
}
}  // namespace

void registerOperationsRoutes(Routes& routes) {
  routes.site.get("/metrics", Access::anyone(), metrics);
  routes.site.get("/ready", Access::anyone(), ready);
}

}  // namespace selvarinex::server
