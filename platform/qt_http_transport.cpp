#include "platform/qt_http_transport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

// Methods that carry a body get one even when empty, so the server sees "Content-Length: 0"
// instead of waiting for a body that never comes.
bool sendsBody(const QByteArray& method) { return method != "GET" && method != "HEAD"; }

QNetworkRequest toNetworkRequest(const HttpRequest& request) {
  QNetworkRequest out(request.url);
  for (const auto& [name, value] : request.headers) out.setRawHeader(name, value);
  out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                           : QNetworkRequest::ManualRedirectPolicy);
  // The backend keeps no session cookie; never store one nor send one back.
  out.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  out.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  return out;
}

// The whole body, with kBodySlack bytes of capacity left after it.
QByteArray bodyWithSlack(QNetworkReply& reply) {
  QByteArray body;
  body.reserve(reply.bytesAvailable() + kBodySlack);
  while (reply.bytesAvailable() > 0) {
    const qsizetype had = body.size();
    body.resize(had + qsizetype(reply.bytesAvailable()));
    const qint64 read = reply.read(body.data() + had, body.size() - had);
    body.resize(had + qsizetype(std::max<qint64>(read, 0)));
    if (read <= 0) break;
  }
  if (body.capacity() < body.size() + kBodySlack) body.reserve(body.size() + kBodySlack);
  return body;
}

// Errors of the connection itself, as opposed to those Qt derives from the status (404, 500, ...),
// which are answers like any other.
bool connectionFailed(QNetworkReply::NetworkError error) {
  if (error == QNetworkReply::NoError) return false;
  if (error < QNetworkReply::ProxyConnectionRefusedError) return true;  // refused, closed, timed out, TLS, ...
  if (error < QNetworkReply::ContentAccessDenied) return error != QNetworkReply::ProxyAuthenticationRequiredError;
  return error == QNetworkReply::ProtocolFailure;
}

// Fewer body bytes than the headers announced. Qt drops the header when it decompresses a body, so
// a decompressed body is never measured against the compressed length.
bool cutShort(const QNetworkReply& reply, const QByteArray& method, qsizetype received) {
  if (method == "HEAD") return false;
  bool declared = false;
  const qint64 length = reply.rawHeader("Content-Length").toLongLong(&declared);
  return declared && received < length;
}

}  // namespace

QNetworkAccessManager& networkAccessManager() {
  static QPointer<QNetworkAccessManager> manager;
  if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
  return *manager;
}

std::shared_ptr<QtHttpTransport> QtHttpTransport::shared() {
  static const auto transport = std::make_shared<QtHttpTransport>();
  return transport;
}

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request) {
  const QNetworkRequest networkRequest = toNetworkRequest(request);
  QNetworkAccessManager& manager = networkAccessManager();
  std::unique_ptr<QNetworkReply, DeleteLater> reply;
  if (request.body.isEmpty() && !sendsBody(request.method)) {
    reply.reset(manager.sendCustomRequest(networkRequest, request.method));
  } else {
    reply.reset(manager.sendCustomRequest(networkRequest, request.method, request.body));
  }

  co_await reply.get();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) throw SocketError(reply->errorString());
  // A status line is not a whole answer: the connection can still break while the body is read, and
  // a cut body must not pass for the answer.
  if (connectionFailed(reply->error())) throw SocketError(reply->errorString());

  HttpResponse response;
  response.status = status.toInt();
  response.body = bodyWithSlack(*reply);
  // Qt may also finish a reply whose connection closed early as if the body were complete.
  if (cutShort(*reply, request.method, response.body.size())) throw SocketError(QStringLiteral("Connection closed"));
  for (const auto& [name, value] : reply->rawHeaderPairs()) response.headers.append({name, value});
  co_return response;
}

}  // namespace platform
