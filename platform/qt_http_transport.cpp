#include "platform/qt_http_transport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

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

  HttpResponse response;
  response.status = status.toInt();
  response.body = reply->readAll();
  for (const auto& [name, value] : reply->rawHeaderPairs()) response.headers.append({name, value});
  co_return response;
}

}  // namespace platform
