/*
 * Takes an export from the save dialog to the closing toast: first the path, then gathering the
 * job, then running it. The bar serves both gathering and writing, and follow() picks which of the
 * two to show from the panel's fields and the runner's state. A flag covers the gathering and the
 * runner's own state covers the writing, so together they keep a second export out during either.
 * Both exportCsv() overloads end in the one that gathers.
 */
#include "app/modules/exports/view/export_panel.h"

#include "app/modules/exports/service/export_runner.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/lifetime.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

QCoro::Task<ExportJob> readyExport(ExportJob job) { co_return job; }

ExportPanel::ExportPanel(QWidget* parent) : QWidget(parent), runner_(new ExportRunner(this)) {
  setObjectName(QStringLiteral("ExportPanel"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 4, 16, 8);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("ExportProgressText"));
  percent_ = new QLabel(this);
  percent_->setObjectName(QStringLiteral("ExportPercent"));
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for "100%" from the start, so the row never jumps or clips as the figure grows.
  percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("ExportProgress"));
  bar_->setRange(0, 100);
  bar_->setMaximumHeight(14);
  bar_->setTextVisible(false);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("ExportCancel"));
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // Only sets a flag: the gathering job has to look at it and throw ExportCancelled. With
    // nothing being gathered or written, these calls change nothing.
    if (gathering_) gathering_->cancel();
    runner_->cancel();
  });
  row->addWidget(label_);
  row->addWidget(percent_);
  row->addWidget(bar_, 1);
  row->addWidget(cancel_);
  connect(runner_, &ExportRunner::changed, this, &ExportPanel::follow);
  // Hides the panel from the start, since nothing is running yet.
  follow();
}

void ExportPanel::follow() {
  // Gathering shows only from its first figure on, as -1 means none has come, while writing waits
  // for the runner's delay.
  const bool gathering = gathering_ && gatheredPercent_ >= 0;
  setVisible(gathering || runner_->showsProgress());
  const int percent = gathering ? gatheredPercent_ : runner_->percent();
  label_->setText(gathering ? QStringLiteral("Loading %1…").arg(gathered_) : QStringLiteral("Exporting %1…").arg(runner_->what()));
  percent_->setText(QStringLiteral("%1%").arg(percent));
  bar_->setValue(percent);
}

QCoro::Task<> ExportPanel::exportCsv(QString proposedName, std::function<QCoro::Task<ExportJob>()> makeJob) {
  // This job never sees the gathering, so no percentage is reported and the empty name passed
  // below never appears in the label.
  std::function<QCoro::Task<ExportJob>(std::shared_ptr<ExportGathering>)> gatherJob =
      [makeJob = std::move(makeJob)](std::shared_ptr<ExportGathering>) { return makeJob(); };
  co_await exportCsv(std::move(proposedName), QString(), std::move(gatherJob));
}

QCoro::Task<> ExportPanel::exportCsv(QString proposedName, QString gathered,
                                     std::function<QCoro::Task<ExportJob>(std::shared_ptr<ExportGathering>)> gatherJob) {
  auto self = platform::alive(this);
  if (runner_->isRunning() || preparing_) {
    showToast(this, QStringLiteral("An export is still running"));
    co_return;
  }
  const std::optional<QString> path = pick_ ? pick_(window(), proposedName) : std::nullopt;
  if (!path) co_return;
  preparing_ = true;
  // The job may keep the gathering longer than the panel lives, so the callback checks a guarded
  // pointer instead of capturing this.
  QPointer<ExportPanel> guarded(this);
  auto gathering = std::make_shared<ExportGathering>([guarded](int percent) {
    if (!guarded) return;
    guarded->gatheredPercent_ = percent;
    guarded->follow();
  });
  gathering_ = gathering;
  gathered_ = gathered;
  gatheredPercent_ = -1;
  std::optional<ExportJob> job;
  QString failure;
  bool cancelled = false;
  try {
    job = co_await gatherJob(gathering);
  } catch (const ExportCancelled&) {
    cancelled = true;
  } catch (const std::exception& failed) {
    failure = QString::fromUtf8(failed.what());
  }
  if (!self) co_return;
  preparing_ = false;
  // Cleared before the runner starts, so follow() turns from the gathering's figures to the
  // runner's. It happens after a failure or a cancel too, which hides the bar and lets the next
  // export begin.
  gathering_.reset();
  follow();
  if (!job) {
    lastMessage_ = cancelled ? QStringLiteral("Export cancelled") : QStringLiteral("Unable to export: ") + failure;
    showToast(this, lastMessage_);
    co_return;
  }
  const ExportOutcome outcome = co_await runner_->run(std::move(*job), *path);
  // The page can be closed while the file is written; the message and the toast both need the
  // panel.
  if (!self) co_return;
  lastMessage_ = outcome.message;
  showToast(this, lastMessage_);
}
