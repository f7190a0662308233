#pragma once
// A page's exports: asks where to save, runs the export in the background, shows a thin progress bar
// with "Cancel" once the export has run for half a second, and says how it ended in a toast.
// Sits at the bottom of the page; takes no room while nothing shows.

#include "app/modules/exports/model/export_job.h"
#include "app/modules/exports/view/pick_export_file.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class ExportRunner;

// A job gathering its rows before it runs (older pages of a history): tells the panel how far it has
// got, which shows that with "Cancel" from the first figure on, and hears whether it was cancelled.
class ExportGathering {
 public:
  explicit ExportGathering(std::function<void(int percent)> shown) : shown_(std::move(shown)) {}
  void setPercent(int percent) {
    if (shown_) shown_(percent);
  }
  bool cancelled() const { return cancelled_; }
  void cancel() { cancelled_ = true; }

 private:
  std::function<void(int)> shown_;
  bool cancelled_ = false;
};

// A job that needs no gathering, as ExportPanel::exportCsv takes it.
QCoro::Task<ExportJob> readyExport(ExportJob job);
class QLabel;
class QProgressBar;
class QPushButton;

class ExportPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ExportPanel(QWidget* parent = nullptr);

  // Tests answer the save dialog with this.
  void setPickFile(PickExportFile pick) { pick_ = std::move(pick); }

  // Asks where to save (proposing `proposedName`), then writes the job made by `makeJob` (made only once
  // a path is chosen, so a job that must gather its rows first does not do it for nothing).
  QCoro::Task<> exportCsv(QString proposedName, std::function<QCoro::Task<ExportJob>()> makeJob);
  // The same for a job that gathers its rows first: "Loading <gathered>…" shows its progress, and
  // "Cancel" stops it (the job then throws ExportCancelled).
  QCoro::Task<> exportCsv(QString proposedName, QString gathered,
                          std::function<QCoro::Task<ExportJob>(std::shared_ptr<ExportGathering>)> gatherJob);

  ExportRunner* runner() const { return runner_; }
  QProgressBar* bar() const { return bar_; }
  // How the last export ended.
  const QString& lastMessage() const { return lastMessage_; }

 private:
  void follow();

  PickExportFile pick_ = pickExportFile;
  ExportRunner* runner_;
  QLabel* label_;
  QLabel* percent_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  QString lastMessage_;
  bool preparing_ = false;  // a job is being gathered before it runs
  std::shared_ptr<ExportGathering> gathering_;
  QString gathered_;
  int gatheredPercent_ = -1;  // none shown yet
};
