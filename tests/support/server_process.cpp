/*
 * Seeds a temporary data folder with one run of the server executable, then starts a second,
 * lasting run on the same folder. The system picks the port, and the log file is the channel
 * through which it is learned: start() polls the log until the listening line appears. A step that
 * fails leaves its reason in failure_ and the port at 0, which isRunning() reports as not running.
 */
#include "server_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

namespace {
// Applies separately to seeding, to the process start and to the wait for the listening line, so
// construction can take up to three times as long.
constexpr int kStartLimitMs = 60'000;  // generous: the machine may be busy building
}

QString ServerProcess::binary() {
  const QString folder = qEnvironmentVariable("SELVARINEX_BIN_DIR");
  return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(QStringLiteral("selvarinex-server"));
}

// Stops at the first failure. Seeding comes before start(), so the server opens a folder that
// already holds the demo accounts.
ServerProcess::ServerProcess(Options options) : options_(std::move(options)) {
  if (!QFileInfo(binary()).isExecutable()) {
    failure_ = QStringLiteral("no server executable at ") + binary();
    return;
  }
  if (!dataDir_.isValid()) {
    failure_ = QStringLiteral("no temporary folder");
    return;
  }
  if (seed()) start();
}

// Runs before the members are destroyed, so the process is given time to exit before the temporary
// folder is removed. process_ is null when construction failed before start().
ServerProcess::~ServerProcess() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(10'000)) {
      process_->kill();
      process_->waitForFinished(5'000);
    }
  }
}

// The port is part of the test because a process can be up without having announced its address
// yet.
bool ServerProcess::isRunning() const { return process_ && process_->state() == QProcess::Running && port_ > 0; }

QString ServerProcess::logPath() const { return QDir(dataDir_.path()).filePath(QStringLiteral("server.log")); }

bool ServerProcess::seed() {
  QProcess seeding;
  seeding.setProcessChannelMode(QProcess::MergedChannels);
  seeding.start(binary(), {QStringLiteral("seed"), QStringLiteral("demo"), QStringLiteral("--data-dir"), dataDir(),
                           QStringLiteral("--demo-password"), options_.demoPassword});
  // Covers three failures: no finish within the limit, a crash, and a normal exit with a non-zero
  // code. The merged channels put error output into the message too.
  if (!seeding.waitForFinished(kStartLimitMs) || seeding.exitStatus() != QProcess::NormalExit ||
      seeding.exitCode() != 0) {
    failure_ = QStringLiteral("seeding failed: ") + QString::fromUtf8(seeding.readAll());
    return false;
  }
  return true;
}

bool ServerProcess::start() {
  process_ = std::make_unique<QProcess>();
  // The log goes to a file, so a chatty server never blocks on a full pipe nobody reads.
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(logPath());
  // Port 0 asks the system for a free port, so parallel suites do not collide.
  QStringList arguments{QStringLiteral("--data-dir"), dataDir(), QStringLiteral("--listen"),
                        QStringLiteral("127.0.0.1:0"), QStringLiteral("--threads"), QStringLiteral("4")};
  arguments << options_.extraArguments;
  process_->start(binary(), arguments);
  if (!process_->waitForStarted(kStartLimitMs)) {
    failure_ = QStringLiteral("could not start: ") + process_->errorString();
    return false;
  }
  static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
  const QDeadlineTimer deadline(kStartLimitMs);
  while (!deadline.hasExpired()) {
    const auto match = listening.match(logText());
    if (match.hasMatch()) {
      port_ = match.captured(1).toInt();
      return true;
    }
    if (process_->state() == QProcess::NotRunning) break;
    QThread::msleep(20);
  }
  failure_ = QStringLiteral("the server did not start listening: ") + logText();
  return false;
}

QString ServerProcess::logText() const {
  QFile log(logPath());
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QStringList ServerProcess::outbox() const {
  QDir folder(QDir(dataDir_.path()).filePath(QStringLiteral("outbox")));
  // Named "<epoch ms>-<random>.eml": by name is by time within one run.
  const QStringList names = folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
  QStringList mails;
  for (const QString& name : names) {
    QFile mail(folder.filePath(name));
    if (mail.open(QIODevice::ReadOnly)) mails << QString::fromUtf8(mail.readAll());
  }
  return mails;
}
