#include "app/modules/networking/apis/api_provider.h"

#include "app/modules/networking/apis/http_transport_provider.h"
#include "configuration/src/environment.h"

#include <QDebug>

#include <utility>

Q_LOGGING_CATEGORY(lcApiProvider, "ApiProvider")

namespace {

using platform::HttpRequest;
using platform::HttpResponse;

// Keys whose values are credentials: "accessToken", "token_expiry", "password", ...
bool isSecretKey(const std::string& key) {
  const QString name = QString::fromStdString(key).toLower();
  return name.contains(QLatin1String("token")) || name.contains(QLatin1String("password")) ||
         name.contains(QLatin1String("secret"));
}

void maskSecrets(Json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (isSecretKey(key) && !member.is_null()) member = "********";
      else maskSecrets(member);
    }
  } else if (value.is_array()) {
    for (auto& element : value) maskSecrets(element);
  }
}

// The body as the debug log may show it: JSON with every credential masked. A body that is not
// JSON cannot name a field and is shown as received.
QString loggableBody(const QByteArray& body) {
  Json decoded = Json::parse(body.begin(), body.end(), nullptr, false);
  if (decoded.is_discarded()) return QString::fromUtf8(body);
  maskSecrets(decoded);
  return QString::fromStdString(decoded.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Only 200 is a success; every other status throws its exception kind.
const QByteArray& successBody(const HttpResponse& response) {
  switch (response.status) {
    case 200:
      return response.body;
    case 400:
      throw BadRequestException(QString::fromUtf8(response.body));
    case 401:
    case 403:
      throw UnauthorisedException(QString::fromUtf8(response.body));
    default: {
      // Too many attempts, or busy: those answers say for how long, which the user needs to know. A
      // conflict (a bid on an item that has just had one accepted) says what moved on.
      const bool saysWhy = response.status == 409 || response.status == 429 || response.status == 503;
      throw FetchDataException(QStringLiteral("Error occured while Communication with Server with StatusCode : ") +
                                   QString::number(response.status),
                               saysWhy ? QString::fromUtf8(response.body) : QString());
    }
  }
}

// A 200 body decoded when it is JSON and handed back as text otherwise.
Json decodeResponse(const HttpResponse& response) {
  const QByteArray& body = successBody(response);
  Json decoded = Json::parse(body.begin(), body.end(), nullptr, false);
  // Through QString: bytes that are not UTF-8 become replacement characters, as a JSON text must hold.
  if (decoded.is_discarded()) return Json(QString::fromUtf8(body).toStdString());
  return decoded;
}

// Takes everything by value: the ApiProvider that started the call may be gone when the answer comes.
QCoro::Task<HttpResponse> exchange(std::shared_ptr<platform::HttpTransport> transport, HttpRequest request, bool print) {
  HttpResponse response;
  try {
    response = co_await transport->send(std::move(request));
  } catch (const platform::SocketError&) {
    throw FetchDataException(QStringLiteral("No Internet connection"));
  }
  if (print) qCDebug(lcApiProvider).noquote() << loggableBody(response.body);
  co_return response;
}

QCoro::Task<Json> exchangeJson(std::shared_ptr<platform::HttpTransport> transport, HttpRequest request, bool print) {
  const HttpResponse response = co_await exchange(std::move(transport), std::move(request), print);
  co_return decodeResponse(response);
}

QCoro::Task<QByteArray> exchangeBody(std::shared_ptr<platform::HttpTransport> transport, HttpRequest request) {
  const HttpResponse response = co_await exchange(std::move(transport), std::move(request), false);
  co_return successBody(response);
}

}  // namespace

ApiProvider::ApiProvider(QString baseUrl, std::shared_ptr<platform::HttpTransport> transport,
                         std::optional<qint64> branchId)
    : m_baseUrl(std::move(baseUrl)), m_transport(std::move(transport)), m_branchId(branchId) {}

ApiProvider ApiProvider::fromRegistry(const Ref& ref, std::optional<qint64> branchId) {
  return ApiProvider(AppConfig::instance().baseUrl, ref.read(httpTransportProvider), branchId);
}

ApiProvider ApiProvider::forBranch(std::optional<qint64> branchId) const {
  return ApiProvider(m_baseUrl, m_transport, branchId);
}

QUrl ApiProvider::uri(const QString& path) const { return QUrl(m_baseUrl + path); }

QString ApiProvider::queryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

HttpRequest ApiProvider::request(const QByteArray& method, const QString& path, const std::optional<QString>& token,
                                 const std::optional<Json>& body) const {
  platform::HttpHeaders headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  if (token) headers.append({"Authorization", "Bearer " + token->toUtf8()});
  if (m_branchId) headers.append({"X-Branch-Id", QByteArray::number(*m_branchId)});
  QByteArray encoded;
  if (body) encoded = QByteArray::fromStdString(body->dump());
  return HttpRequest(method, uri(path), std::move(headers), std::move(encoded));
}

QCoro::Task<Json> ApiProvider::get(const QString& path, const QString& token) const {
  return exchangeJson(m_transport, request("GET", path, token, std::nullopt), false);
}

QCoro::Task<QByteArray> ApiProvider::getBody(const QString& path, const QString& token) const {
  return exchangeBody(m_transport, request("GET", path, token, std::nullopt));
}

QCoro::Task<Json> ApiProvider::post(const QString& path, const std::optional<Json>& body,
                                    const std::optional<QString>& token, bool print) const {
  return exchangeJson(m_transport, request("POST", path, token, body), print);
}

QCoro::Task<Json> ApiProvider::put(const QString& path, const Json& body, const QString& token) const {
  return exchangeJson(m_transport, request("PUT", path, token, body), false);
}

QCoro::Task<Json> ApiProvider::del(const QString& path, const QString& token) const {
  return exchangeJson(m_transport, request("DELETE", path, token, std::nullopt), false);
}
