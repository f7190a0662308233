/*
 * Takes over Qt's process-wide message handler for its lifetime: a static function finds the live
 * object through a static pointer and appends the messages that match, and the destructor puts the
 * former handler back.
 */
#pragma once
// Collects the messages of one logging category while alive, with their level.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CategoryLog {
 public:
  explicit CategoryLog(QByteArray category) : category_(std::move(category)) {
    previous_ = qInstallMessageHandler(&CategoryLog::handle);
    current_ = this;
  }
  ~CategoryLog() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  CategoryLog(const CategoryLog&) = delete;
  CategoryLog& operator=(const CategoryLog&) = delete;

  QList<QPair<QtMsgType, QString>> messages;

  QStringList texts() const {
    QStringList out;
    for (const auto& [type, text] : messages) out << text;
    return out;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Messages of another category, or arriving without one, are dropped and not passed to the
    // former handler.
    if (current_ && context.category && current_->category_ == context.category) current_->messages.append({type, message});
  }

  inline static CategoryLog* current_ = nullptr;
  QByteArray category_;
  QtMessageHandler previous_ = nullptr;
};
