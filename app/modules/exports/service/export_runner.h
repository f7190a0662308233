#pragma once
// Runs one export at a time off the window's thread: the window goes on while the file is written, can
// cancel it, and learns of its progress. The progress is to be shown only once an export has run for
// kProgressDelay, so a quick one never flashes a bar.

#include "app/modules/exports/model/export_job.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

struct ExportOutcome {
  bool written = false;
  qint64 rows = 0;  // after the header
  QString message;  // "Exported 1,234 stock lines to stock-2026-12-16.csv", or why not
};

class ExportRunner : public QObject {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kProgressDelay{500};
  static constexpr std::chrono::milliseconds kProgressStep{100};  // how often a shown progress is updated

  explicit ExportRunner(QObject* parent = nullptr);
  // Cancels a running export; its file is not left behind.
  ~ExportRunner() override;

  // Writes `job` to `path`. Never throws: every failure is in the outcome.
  QCoro::Task<ExportOutcome> run(ExportJob job, QString path);
  void cancel();

  bool isRunning() const { return progress_ != nullptr; }
  bool showsProgress() const { return showsProgress_; }
  // What the running export writes ("stock lines").
  const QString& what() const { return what_; }
  // 0 to 100.
  int percent() const;

 signals:
  // Started, finished, the progress shown or moved.
  void changed();

 private:
  void showProgress();

  std::shared_ptr<ExportProgress> progress_;
  qint64 expectedRows_ = 0;
  QString what_;
  bool showsProgress_ = false;
  QPointer<QObject> timer_;
};
