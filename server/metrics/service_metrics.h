#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace prometheus {
class Registry;
class Counter;
class Gauge;
class Histogram;
template <typename T>
class Family;
}  // namespace prometheus

namespace selvarinex::server {

// Figures read when /metrics is asked, from the parts that keep them.
struct LiveFigures {
  double openConnections = 0;
  double requestsInFlight = 0;
  double mailQueued = 0;
  double poolSize = 0;
  double poolInUse = 0;
  double poolWaits = 0;
  double poolWaitSeconds = 0;
};

// What the backups table says, read from the database at each scrape: every process of several
// shows the same, whichever took the backup (a serving process, the systemd timer or an operator).
struct BackupFigures {
  std::optional<long long> lastSuccessMs;
  std::optional<long long> lastRunMs;
  bool lastRunFailed = false;
};

// This process's counters and histograms for /metrics (Prometheus text format, written by
// prometheus-cpp). Counting is thread-safe and cheap; the text is made on demand.
class ServiceMetrics {
 public:
  ServiceMetrics();
  ~ServiceMetrics();
  ServiceMetrics(const ServiceMetrics&) = delete;
  ServiceMetrics& operator=(const ServiceMetrics&) = delete;

  // `route` is the route's template (RouteTable::dispatch), never the path itself.
  void requestAnswered(const std::string& route, const std::string& method, int status, double seconds);
  void saleRecorded();
  void refundRecorded();
  void signInFailed();
  void signInSlowedDown();
  void backupFailed();

  // Where the live figures come from; set once the listener exists.
  void readLiveFiguresFrom(std::function<LiveFigures()> source);

  std::string exposition(const BackupFigures& backups);

 private:
  struct RouteSeries {
    prometheus::Counter* requests;
    prometheus::Histogram* seconds;
  };
  RouteSeries& series(const std::string& route, const std::string& method, int status);

  std::shared_ptr<prometheus::Registry> registry_;
  prometheus::Family<prometheus::Counter>& requests_;
  prometheus::Family<prometheus::Histogram>& durations_;
  prometheus::Counter& sales_;
  prometheus::Counter& refunds_;
  prometheus::Counter& signInFailures_;
  prometheus::Counter& signInSlowdowns_;
  prometheus::Counter& backupFailures_;
  prometheus::Gauge& openConnections_;
  prometheus::Gauge& requestsInFlight_;
  prometheus::Gauge& mailQueued_;
  prometheus::Gauge& poolSize_;
  prometheus::Gauge& poolInUse_;
  prometheus::Counter& poolWaits_;
  prometheus::Counter& poolWaitSeconds_;
  prometheus::Gauge& lastBackupSuccess_;
  prometheus::Gauge& lastBackupRun_;
  prometheus::Gauge& lastBackupFailed_;

  std::mutex mutex_;  // the series map, the live source and the figures copied at each scrape
  std::unordered_map<std::string, RouteSeries> series_;
  std::function<LiveFigures()> live_;
  double poolWaitsShown_ = 0;
  double poolWaitSecondsShown_ = 0;
};

}  // namespace selvarinex::server
