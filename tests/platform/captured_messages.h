/*
 * Routes Qt's messages through a static handler that appends warnings to the current instance and
 * drops other types, until the destructor puts the previous handler back.
 */
#pragma once
// Collects qDebug/qWarning output while alive, so tests can check what was logged.

#include <QStringList>
#include <QtGlobal>

class CapturedMessages {
 public:
  CapturedMessages() : m_previous(qInstallMessageHandler(&CapturedMessages::handle)) { s_current = this; }
  ~CapturedMessages() {
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
  }
  // A copy's destructor would restore the handler a second time and clear s_current early.
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  const QStringList& warnings() const { return m_warnings; }

 private:
  static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (s_current && type == QtWarningMsg) s_current->m_warnings.append(message);
  }

  inline static CapturedMessages* s_current = nullptr;
  QtMessageHandler m_previous;
  QStringList m_warnings;
};
