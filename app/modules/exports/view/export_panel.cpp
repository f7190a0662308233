#include "app/modules/exports/view/export_panel.h"

#include "app/modules/exports/service/export_runner.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/lifetime.h"

#include <QHBoxLayout>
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
  connect(cancel_, &QPushButton::clicked, runner_, &ExportRunner::cancel);
  row->addWidget(label_);
  row->addWidget(percent_);
  row->addWidget(bar_, 1);
  row->addWidget(cancel_);
  connect(runner_, &ExportRunner::changed, this, &ExportPanel::follow);
  follow();
}

void ExportPanel::follow() {
  setVisible(runner_->showsProgress());
  label_->setText(QStringLiteral("Exporting %1…").arg(runner_->what()));
  percent_->setText(QStringLiteral("%1%").arg(runner_->percent()));
  bar_->setValue(runner_->percent());
}

QCoro::Task<> ExportPanel::exportCsv(QString proposedName, std::function<QCoro::Task<ExportJob>()> makeJob) {
  auto self = platform::alive(this);
  if (runner_->isRunning() || preparing_) {
    showToast(this, QStringLiteral("An export is still running"));
    co_return;
  }
  const std::optional<QString> path = pick_ ? pick_(window(), proposedName) : std::nullopt;
  if (!path) co_return;
  preparing_ = true;
  std::optional<ExportJob> job;
  QString failure;
  try {
    job = co_await makeJob();
  } catch (const std::exception& failed) {
    failure = QString::fromUtf8(failed.what());
  }
  if (!self) co_return;
  preparing_ = false;
  if (!job) {
    lastMessage_ = QStringLiteral("Unable to export: ") + failure;
    showToast(this, lastMessage_);
    co_return;
  }
  const ExportOutcome outcome = co_await runner_->run(std::move(*job), *path);
  if (!self) co_return;
  lastMessage_ = outcome.message;
  showToast(this, lastMessage_);
}
