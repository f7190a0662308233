#include "server/metrics/metrics_access.h"

#include <sodium.h>

#include "server/common/text.h"
#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
std::string bearerOf(const HttpRequest& request) {
  const std::string header = request.header("Authorization");
  constexpr std::string_view kScheme = "bearer ";
  if (header.size() <= kScheme.size() || asciiLower(header.substr(0, kScheme.size())) != kScheme) return {};
  return trimmed(std::string_view(header).substr(kScheme.size()));
}

// Compared as digests of equal length in constant time, so timing tells nothing about the token.
bool sameToken(const std::string& given, const std::string& expected) {
  unsigned char a[crypto_generichash_BYTES];
  unsigned char b[crypto_generichash_BYTES];
  crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(given.data()), given.size(), nullptr, 0);
  crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(expected.data()), expected.size(), nullptr, 0);
  return sodium_memcmp(a, b, sizeof a) == 0;
}
}  // namespace

bool isLoopbackAddress(const std::string& address) {
  return address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

void checkMetricsAccess(const HttpRequest& request, const ServerOptions& options) {
  const std::string token = bearerOf(request);
  if (!token.empty()) {
    if (!options.metricsToken.empty() && sameToken(token, options.metricsToken)) return;
    throw HttpError(401, "Wrong metrics token");
  }
  if (options.behindProxy) {
    if (options.metricsToken.empty())
      throw HttpError(403, "Behind a proxy /metrics needs a token: start the service with --metrics-token");
    throw HttpError(401, "Behind a proxy /metrics needs the metrics token as a bearer token");
  }
  if (!isLoopbackAddress(request.remoteAddress))
    throw HttpError(401, "/metrics answers this machine, or a caller with the metrics token");
}

}  // namespace selvarinex::server
