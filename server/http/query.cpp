/*
 * Splits what follows the first '?' of a request target into decoded key and value pairs, keeping
 * repeated keys.
 */
#include "server/http/query.h"

#include "server/net/url_coding.h"

namespace selvarinex::server {

QueryValues urlQuery(const HttpRequest& request) {
  QueryValues values;
  const auto mark = request.target.find('?');
  if (mark == std::string::npos) return values;
  const std::string query = request.target.substr(mark + 1);
  std::size_t start = 0;
  // An empty pair is skipped and a key without '=' gets an empty value: "a=1&&b" gives (a, 1) and
  // (b, "").
  while (start <= query.size()) {
    auto end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    if (!pair.empty()) {
      const auto equals = pair.find('=');
      // The text is split before it is decoded, so an encoded %26 or %3D stays inside its key or
      // value.
      values.emplace_back(percentDecoded(pair.substr(0, equals), true),
                          equals == std::string::npos ? std::string()
                                                      : percentDecoded(pair.substr(equals + 1), true));
    }
    start = end + 1;
  }
  return values;
}

}  // namespace selvarinex::server
