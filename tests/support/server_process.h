#pragma once
// Runs the real selvarinex-server executable of this build as a separate process: a temporary data
// folder, seeded with the demo businesses, listening on a free loopback port. For suites that drive
// the application's own code (its HTTP transport included) against the backend.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ServerProcess {
 public:
  struct Options {
    QString demoPassword = QStringLiteral("demo-password-1");  // every demo account's password
    QStringList extraArguments;                                // e.g. {"--min-app-version", "26"}
  };

  // Seeds the data folder (`seed demo`) and starts serving; isRunning() tells whether it worked and
  // failureText() why not.
  explicit ServerProcess(Options options);
  ServerProcess() : ServerProcess(Options{}) {}
  // Stops the server (SIGTERM, then a kill if it does not exit).
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The executable beside the test binaries ($SELVARINEX_BIN_DIR, set by the test registration).
  static QString binary();

  bool isRunning() const;
  QString failureText() const { return failure_; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" and the REST base below it.
  QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
  QString apiBase() const { return origin() + QStringLiteral("/api"); }
  QString dataDir() const { return dataDir_.path(); }
  const QString& demoPassword() const { return options_.demoPassword; }

  // The mails the server wrote to its outbox, oldest first.
  QStringList outbox() const;
  // Everything the server has logged so far.
  QString logText() const;

 private:
  bool seed();
  bool start();
  QString logPath() const;

  Options options_;
  QTemporaryDir dataDir_;
  std::unique_ptr<QProcess> process_;
  QString failure_;
  int port_ = 0;
};
