#include "server/http/route_table.h"

namespace selvarinex::server {

void RouteTable::add(std::string method, const std::string& pattern, RouteHandler handler) {
  routes_.push_back({std::move(method), std::regex(pattern, std::regex::ECMAScript | std::regex::optimize),
                     std::move(handler)});
}

void RouteTable::dispatch(const HttpRequest& request, HttpResponse& response) const {
  const std::string& method = request.method == "HEAD" ? std::string("GET") : request.method;
  bool pathKnown = false;
  std::smatch match;
  for (const auto& route : routes_) {
    if (!std::regex_match(request.path, match, route.pattern)) continue;
    if (route.method != method) {
      pathKnown = true;
      continue;
    }
    const std::vector<std::string> captures(match.begin(), match.end());
    route.handler(request, response, captures);
    return;
  }
  response = pathKnown ? messageResponse(405, standardMessage(405)) : messageResponse(404, standardMessage(404));
}

}  // namespace selvarinex::server
