/*
 * Collects one process's request, sales, sign-in, backup and pool figures in its own Prometheus
 * registry and writes them out as text on demand. The constructor registers the metric families
 * once, and the event methods then update series through references or cached pointers into that
 * registry. Figures that other parts keep are not pushed here: exposition() pulls them through the
 * callback given to readLiveFiguresFrom(), or takes them as its argument, and copies them in just
 * before the text is made. One mutex guards the series cache, the callback and that copying, while
 * the increments themselves run outside it.
 */
#include "server/metrics/service_metrics.h"

#include <prometheus/counter.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>
#include <prometheus/text_serializer.h>

namespace selvarinex::server {

namespace {
using prometheus::BuildCounter;
using prometheus::BuildGauge;
using prometheus::BuildHistogram;

// Registers a family holding a single series without labels and returns that series. The registry
// owns the family and the family owns the series, so the reference is good for as long as the
// registry lives.
prometheus::Counter& counter(prometheus::Registry& registry, const std::string& name, const std::string& help) {
  return BuildCounter().Name(name).Help(help).Register(registry).Add({});
}

prometheus::Gauge& gauge(prometheus::Registry& registry, const std::string& name, const std::string& help) {
  return BuildGauge().Name(name).Help(help).Register(registry).Add({});
}

// From a cached answer (a millisecond) to a slow report or a long upload.
const prometheus::Histogram::BucketBoundaries kSecondsBuckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1,
                                                              0.25,  0.5,    1,     2.5,  5,     10};

// Prometheus figures are in seconds by convention. Converting before the division keeps the
// fraction: 1500 ms becomes 1.5, not 1.
double seconds(long long ms) { return static_cast<double>(ms) / 1000.0; }
}  // namespace

// Members are built in the order of their declaration, so registry_ must stay declared ahead of
// the references that are registered in it. requests_ and durations_ stay families because their
// labels are known only when a request is answered; the other series exist from the start and show
// 0 before their first event.
ServiceMetrics::ServiceMetrics()
    : registry_(std::make_shared<prometheus::Registry>()),
      requests_(BuildCounter()
                    .Name("selvarinex_http_requests_total")
                    .Help("Requests answered, by route template, method and status")
                    .Register(*registry_)),
      durations_(BuildHistogram()
                     .Name("selvarinex_http_request_duration_seconds")
                     .Help("Time from a whole request to its answer, by route template and method")
                     .Register(*registry_)),
      sales_(counter(*registry_, "selvarinex_sales_recorded_total", "Counter sales recorded by this process")),
      refunds_(counter(*registry_, "selvarinex_refunds_recorded_total", "Refunds recorded by this process")),
      signInFailures_(counter(*registry_, "selvarinex_sign_in_failures_total", "Sign-ins refused for a wrong email or password")),
      signInSlowdowns_(counter(*registry_, "selvarinex_sign_in_slowdowns_total",
                               "Sign-ins refused because an attempt limit made them wait")),
      backupFailures_(counter(*registry_, "selvarinex_backup_failures_total", "Scheduled backups of this process that failed")),
      openConnections_(gauge(*registry_, "selvarinex_http_open_connections", "Client connections open")),
      requestsInFlight_(gauge(*registry_, "selvarinex_http_requests_in_flight", "Requests read and not yet answered")),
      mailQueued_(gauge(*registry_, "selvarinex_mail_queue_length", "Mails waiting to be delivered")),
      poolSize_(gauge(*registry_, "selvarinex_db_pool_size", "Database connections in the pool")),
      poolInUse_(gauge(*registry_, "selvarinex_db_pool_in_use", "Database connections lent out")),
      poolWaits_(counter(*registry_, "selvarinex_db_pool_waits_total",
                         "Times a request found every database connection taken and waited")),
      poolWaitSeconds_(counter(*registry_, "selvarinex_db_pool_wait_seconds_total", "Time spent in those waits")),
      lastBackupSuccess_(gauge(*registry_, "selvarinex_backup_last_success_timestamp_seconds",
                               "When the newest whole backup ended (0: never)")),
      lastBackupRun_(gauge(*registry_, "selvarinex_backup_last_run_timestamp_seconds",
                           "When the newest backup, whole or failed, ended (0: never)")),
      lastBackupFailed_(gauge(*registry_, "selvarinex_backup_last_run_failed", "1 when the newest backup failed")) {}

ServiceMetrics::~ServiceMetrics() = default;

// Finds or creates the counter and histogram for one combination of labels. The returned reference
// outlives the lock because an unordered_map does not move its elements when it grows, and nothing
// erases from this one; an eviction added here would break that.
ServiceMetrics::RouteSeries& ServiceMetrics::series(const std::string& route, const std::string& method, int status) {
  const std::string key = method + " " + route + " " + std::to_string(status);
  std::lock_guard lock(mutex_);
  const auto found = series_.find(key);
  if (found != series_.end()) return found->second;
  // prometheus-cpp's Add builds a histogram before it looks for the labels, so each series is
  // found once and kept.
  auto& requests = requests_.Add({{"route", route}, {"method", method}, {"status", std::to_string(status)}});
  // The histogram has no status label, so answers 200 and 404 of one route get two cache entries
  // and two counters, but Add returns the same histogram for both.
  auto& durations = durations_.Add({{"route", route}, {"method", method}}, kSecondsBuckets);
  return series_.emplace(key, RouteSeries{&requests, &durations}).first->second;
}

// `took` is in seconds, like the bucket bounds: 0.03 falls in the bucket that ends at 0.05. The
// mutex is already released here, so both updates rely on the thread safety of prometheus-cpp's
// own metrics.
void ServiceMetrics::requestAnswered(const std::string& route, const std::string& method, int status, double took) {
  RouteSeries& found = series(route, method, status);
  found.requests->Increment();
  found.seconds->Observe(took);
}

void ServiceMetrics::saleRecorded() { sales_.Increment(); }
void ServiceMetrics::refundRecorded() { refunds_.Increment(); }
void ServiceMetrics::signInFailed() { signInFailures_.Increment(); }
void ServiceMetrics::signInSlowedDown() { signInSlowdowns_.Increment(); }
void ServiceMetrics::backupFailed() { backupFailures_.Increment(); }

// Takes the mutex that exposition() holds while it calls the source, so a source is not replaced
// in the middle of a call.
void ServiceMetrics::readLiveFiguresFrom(std::function<LiveFigures()> source) {
  std::lock_guard lock(mutex_);
  live_ = std::move(source);
}

std::string ServiceMetrics::exposition(const BackupFigures& backups) {
  {
    std::lock_guard lock(mutex_);
    // The source runs with the mutex held, so it must not call back into requestAnswered() or
    // exposition(), which would lock the same mutex again. Until a source is set, the live figures
    // read as zeros.
    const LiveFigures live = live_ ? live_() : LiveFigures{};
    openConnections_.Set(live.openConnections);
    requestsInFlight_.Set(live.requestsInFlight);
    mailQueued_.Set(live.mailQueued);
    poolSize_.Set(live.poolSize);
    poolInUse_.Set(live.poolInUse);
    // The pool keeps running totals; a counter only moves forward by what is new since last time.
    if (live.poolWaits > poolWaitsShown_) poolWaits_.Increment(live.poolWaits - poolWaitsShown_);
    if (live.poolWaitSeconds > poolWaitSecondsShown_) poolWaitSeconds_.Increment(live.poolWaitSeconds - poolWaitSecondsShown_);
    // The marks only rise. If 5 waits were shown and the source then reports 3, nothing is added
    // and the mark stays at 5; a later 7 adds 2.
    poolWaitsShown_ = std::max(poolWaitsShown_, live.poolWaits);
    poolWaitSecondsShown_ = std::max(poolWaitSecondsShown_, live.poolWaitSeconds);
    // A missing time becomes 0, which the metric's help text defines as never.
    lastBackupSuccess_.Set(backups.lastSuccessMs ? seconds(*backups.lastSuccessMs) : 0);
    lastBackupRun_.Set(backups.lastRunMs ? seconds(*backups.lastRunMs) : 0);
    lastBackupFailed_.Set(backups.lastRunFailed ? 1 : 0);
  }
  // Collecting and formatting happen after the lock is released, so a long exposition does not
  // hold up requests that need series().
  return prometheus::TextSerializer().Serialize(registry_->Collect());
}

}  // namespace selvarinex::server
