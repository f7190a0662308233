/*
 * Takes over Qt's process-wide message handler for the object's lifetime and sorts the store's
 * info and warning messages into two lists; messages of other categories are swallowed, not passed
 * on.
 */
#pragma once
// Collects what the session store logs ("NoSQLDb" category) while alive.

#include <QStringList>
#include <QtGlobal>

#include <cstring>

class StoreLog {
 public:
  StoreLog() : previous_(qInstallMessageHandler(&StoreLog::handle)) { current_ = this; }
  ~StoreLog() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  StoreLog(const StoreLog&) = delete;
  StoreLog& operator=(const StoreLog&) = delete;

  QStringList info, warnings;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // strcmp needs a non-null category, so that is tested first.
    if (!current_ || !context.category || std::strcmp(context.category, "NoSQLDb") != 0) return;
    if (type == QtInfoMsg) current_->info << message;
    if (type == QtWarningMsg) current_->warnings << message;
  }

  inline static StoreLog* current_ = nullptr;
  QtMessageHandler previous_;
};
