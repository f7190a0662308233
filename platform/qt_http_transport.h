#pragma once
// HttpTransport over the one process-wide QNetworkAccessManager (connections are reused).

#include "platform/http_transport.h"

#include <memory>

class QNetworkAccessManager;

namespace platform {

// The process-wide network manager (created on first use, lives with the application object).
QNetworkAccessManager& networkAccessManager();

class QtHttpTransport final : public HttpTransport {
 public:
  QtHttpTransport() = default;

  // The shared instance every service uses.
  static std::shared_ptr<QtHttpTransport> shared();

  // Headers go out in the given order; no cookies are stored or added; redirects are not followed
  // unless the request asks. Throws SocketError when no HTTP answer arrives.
  QCoro::Task<HttpResponse> send(HttpRequest request) override;
};

}  // namespace platform
