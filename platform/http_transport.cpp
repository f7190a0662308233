/*
 * Gives requests and responses one shared header lookup and holds the out-of-line parts of the
 * transport interface.
 */
#include "platform/http_transport.h"

namespace platform {
namespace {

// An absent header and one with an empty value both come back empty.
QByteArray findHeader(const HttpHeaders& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

}  // namespace

QByteArray HttpRequest::header(const QByteArray& name) const { return findHeader(headers, name); }

QByteArray HttpResponse::header(const QByteArray& name) const { return findHeader(headers, name); }

SocketError::SocketError(const QString& reason) : std::runtime_error(reason.toStdString()) {}

HttpTransport::~HttpTransport() = default;

}  // namespace platform
