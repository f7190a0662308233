#pragma once
// The one gateway to the REST backend. Every service owns its own ApiProvider; it keeps no state
// between calls (no cache, no cookie, no retry). A call completes with the decoded JSON of a 200
// answer (the raw body as a JSON text when it is not JSON, the empty text for an empty body) or
// throws one of the CustomException kinds.
//
// The client may be destroyed while a call is in flight (its service is discarded): each call
// copies what it needs before it is sent, so nothing of the client is touched afterwards.

#include "app/modules/networking/apis/custom_exception.h"
#include "configuration/src/json_read.h"
#include "platform/http_transport.h"

#include <QLoggingCategory>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class Ref;

Q_DECLARE_LOGGING_CATEGORY(lcApiProvider)  // "ApiProvider": answer bodies that a call asks to see

class ApiProvider {
 public:
  // `branchId` is the session's current branch, sent as X-Branch-Id so the backend scopes branch-level
  // data to it; none before sign-in.
  ApiProvider(QString baseUrl, std::shared_ptr<platform::HttpTransport> transport,
              std::optional<qint64> branchId = std::nullopt);

  // The backend's base URL from the settings and the registry's transport.
  static ApiProvider fromRegistry(const Ref& ref, std::optional<qint64> branchId = std::nullopt);

  // The same client for another branch (or none).
  ApiProvider forBranch(std::optional<qint64> branchId) const;

  // Base URL followed directly by `path` ("/auth/login?agent"). The path is taken as it stands:
  // whoever builds it percent-encodes the values placed in its query (queryValue()).
  QUrl uri(const QString& path) const;

  QCoro::Task<Json> get(const QString& path, const QString& token) const;
  // GET for long lists: the 200 answer's bytes as received, for a converter that reads them as a
  // stream (StockData::listFromAnswer); other answers throw as get does.
  QCoro::Task<QByteArray> getBody(const QString& path, const QString& token) const;
  // No token: no Authorization header (sign-in, sign-up, password reset). No body: an empty body.
  // `print` writes the answer to the debug log, token fields masked, before it is examined.
  QCoro::Task<Json> post(const QString& path, const std::optional<Json>& body = std::nullopt,
                         const std::optional<QString>& token = std::nullopt, bool print = false) const;
  QCoro::Task<Json> put(const QString& path, const Json& body, const QString& token) const;
  // DELETE (a keyword in C++, hence the name).
  QCoro::Task<Json> del(const QString& path, const QString& token) const;

  // A value percent-encoded for a query ("a&b=c" becomes "a%26b%3Dc").
  static QString queryValue(const QString& value);

  const QString& baseUrl() const { return m_baseUrl; }
  std::optional<qint64> branchId() const { return m_branchId; }

 private:
  platform::HttpRequest request(const QByteArray& method, const QString& path, const std::optional<QString>& token,
                                const std::optional<Json>& body) const;

  QString m_baseUrl;
  std::shared_ptr<platform::HttpTransport> m_transport;
  std::optional<qint64> m_branchId;
};
