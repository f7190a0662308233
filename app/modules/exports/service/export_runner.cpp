/*
 * Writes one job at a time on another thread and reports through changed(). The progress object
 * doubles as the running marker: run() sets it at the start, refuses a second job while it is set,
 * and clears it at the end. The writing thread shares that object, counting rows in it and reading
 * the cancel flag from it.
 */
#include "app/modules/exports/service/export_runner.h"

#include "app/modules/stock_management/model/bulk_stock_check.h"
#include "platform/csv_file.h"
#include "platform/lifetime.h"
#include "platform/off_thread.h"
#include "platform/timers.h"

#include <QFileInfo>

ExportRunner::ExportRunner(QObject* parent) : QObject(parent) {}

// The writer holds its own share of the progress, so the flag still reaches it after the runner is
// gone.
ExportRunner::~ExportRunner() { cancel(); }

void ExportRunner::cancel() {
  if (progress_) progress_->cancelled = true;
}

int ExportRunner::percent() const {
  if (!progress_ || expectedRows_ <= 0) return 0;
  // Capped because a job may produce more rows than it expected: 250 of 1000 gives 25, 1200 of
  // 1000 gives 100.
  return int(std::min<qint64>(100, progress_->rowsWritten.load() * 100 / expectedRows_));
}

void ExportRunner::showProgress() {
  if (!progress_) return;
  showsProgress_ = true;
  emit changed();
  // Rearms itself for as long as the export runs; the first call comes from the delay timer in
  // run().
  timer_ = platform::Timers::singleShot(kProgressStep, this, [this] { showProgress(); });
}

QCoro::Task<ExportOutcome> ExportRunner::run(ExportJob job, QString path) {
  const QString fileName = QFileInfo(path).fileName();
  if (progress_) {
    ExportOutcome busy{.written = false, .rows = 0, .message = QStringLiteral("An export is still running")};
    co_return busy;
  }
  auto self = platform::alive(this);
  auto progress = std::make_shared<ExportProgress>();
  progress_ = progress;
  expectedRows_ = job.expectedRows;
  what_ = job.what;
  timer_ = platform::Timers::singleShot(kProgressDelay, this, [this] { showProgress(); });
  emit changed();

  // Kept in a local because the job is moved away next and the runner may be destroyed during the
  // wait, so the handlers below must not use members.
  const QString what = job.what;
  auto work = [job = std::move(job), path, progress] { return writeExport(job, path, *progress); };
  ExportOutcome outcome{.written = false, .rows = 0, .message = QString()};
  try {
    outcome.rows = co_await platform::offThread(std::move(work));
    outcome.written = true;
    outcome.message = QStringLiteral("Exported %1 %2 to %3").arg(groupedCount(outcome.rows), what, fileName);
  } catch (const platform::CsvWriteFailed& failed) {
    outcome.message = QString::fromStdString(failed.what());
  } catch (const ExportCancelled&) {
    outcome.message = QStringLiteral("Export cancelled");
  } catch (const std::exception& failed) {
    outcome.message = QStringLiteral("Unable to export %1: %2").arg(what, QString::fromUtf8(failed.what()));
  } catch (...) {
    outcome.message = QStringLiteral("Unable to export %1").arg(what);
  }
  if (!self) co_return outcome;
  // Without this, a timer left from this export could show the next one's progress before its
  // delay is over.
  delete timer_;
  progress_.reset();
  showsProgress_ = false;
  emit changed();
  co_return outcome;
}
