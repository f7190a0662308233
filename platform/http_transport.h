#pragma once
// The HTTP seam: one request in, one complete response out. Real (QtHttpTransport) and fake
// (FakeHttpTransport) implementations share this interface, so services are tested without a network.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <stdexcept>
#include <utility>

namespace platform {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Requests and responses have constructors on purpose: GCC 12 destroys a brace-initialised aggregate
// temporary twice when it appears inside a co_await expression (`co_await http.send(Aggregate{...})`).
// For the same reason never write an initializer list ({{"a", 1}}) inside a co_await expression:
// name the value first.
struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(QByteArray method, QUrl url, HttpHeaders headers = {}, QByteArray body = {})
      : method(std::move(method)), url(std::move(url)), headers(std::move(headers)), body(std::move(body)) {}

  QByteArray method;     // "GET", "POST", "PUT", "DELETE", ...
  QUrl url;
  HttpHeaders headers;   // sent in this order
  QByteArray body;       // empty: no body
  bool followRedirects = false;  // off: a 3xx comes back as it is

  // The value of the first header called `name` (case-insensitive), or empty.
  QByteArray header(const QByteArray& name) const;
};

// Spare capacity the real transport leaves after a body: a long list answer is read in place by a
// parser that looks up to this far past the end (simdjson's padding) instead of being copied first.
inline constexpr qsizetype kBodySlack = 64;

struct HttpResponse {
  HttpResponse() = default;
  HttpResponse(int status, QByteArray body = {}, HttpHeaders headers = {})
      : status(status), body(std::move(body)), headers(std::move(headers)) {}

  int status = 0;
  QByteArray body;  // with at least kBodySlack bytes of capacity after it (see below)
  HttpHeaders headers;   // as received

  // The value of the first header called `name` (case-insensitive), or empty.
  QByteArray header(const QByteArray& name) const;
};

// The request never got an HTTP answer: name not resolved, connection refused or reset, TLS failure.
class SocketError : public std::runtime_error {
 public:
  explicit SocketError(const QString& reason);
  QString reason() const { return QString::fromUtf8(what()); }
};

class HttpTransport {
 public:
  virtual ~HttpTransport();
  // Sends the request and completes with the whole response, whatever its status; throws SocketError
  // when no answer arrives.
  virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

}  // namespace platform
