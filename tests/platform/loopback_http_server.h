#pragma once
// A tiny HTTP/1.1 responder on 127.0.0.1 for transport tests: records each request as received
// and answers with a fixed status and body, keeping connections open.

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class LoopbackHttpServer {
 public:
  struct Received {
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;  // in arrival order
    QByteArray body;
  };

  LoopbackHttpServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
  }

  QUrl url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pathAndQuery));
  }
  void answerWith(int status, QByteArray body, QByteArray extraHeaders = {}) {
    m_status = status;
    m_body = std::move(body);
    m_extraHeaders = std::move(extraHeaders);
    m_sent = -1;
  }
  // Declares the whole body's length but sends only its first `sent` bytes, then closes the connection:
  // a connection that breaks while the answer is read.
  void answerCutShort(int status, QByteArray body, qsizetype sent) {
    answerWith(status, std::move(body));
    m_sent = sent;
  }
  const QList<Received>& received() const { return m_received; }
  int connections() const { return m_connections; }

 private:
  void accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      ++m_connections;
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void serve(QTcpSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
      const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
      if (headerEnd < 0) return;
      Received request;
      const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
      const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
      request.method = requestLine.value(0);
      request.target = requestLine.value(1);
      qsizetype length = 0;
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
      }
      if (buffer.size() < headerEnd + 4 + length) return;
      request.body = buffer.mid(headerEnd + 4, length);
      buffer.remove(0, headerEnd + 4 + length);
      m_received.append(request);
      socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Length: " +
                    QByteArray::number(m_body.size()) + "\r\n" + m_extraHeaders + "\r\n" +
                    (m_sent < 0 ? m_body : m_body.left(m_sent)));
      if (m_sent >= 0) {
        socket->disconnectFromHost();
        return;
      }
    }
  }

  QTcpServer m_server;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  QList<Received> m_received;
  int m_connections = 0;
  int m_status = 200;
  QByteArray m_body;
  QByteArray m_extraHeaders;
  qsizetype m_sent = -1;  // bytes of the body sent before the connection closes; -1: all of it
};
