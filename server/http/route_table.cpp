/*
 * Keeps the routes in the order they were added and answers a request with the first whose pattern
 * matches the whole path and whose method fits. Each route's label is worked out once, when it is
 * added, and dispatch hands it back by reference into routes_, so a later add may invalidate it.
 */
#include "server/http/route_table.h"

namespace selvarinex::server {

const std::string RouteTable::kUnmatchedRoute = "unmatched";

std::string routeTemplate(const std::string& pattern) {
  std::string label;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      label += pattern[++i];
    } else if (c == '(') {
      std::size_t end = i + 1;
      // Finds the end of the group, counting nested brackets and stepping over escaped characters.
      // In "/a/(\d+)" the group opens at 3 and end stops at 8, so the five characters "(\d+)" are
      // compared and i resumes after them.
      for (int depth = 1; end < pattern.size() && depth > 0; ++end) {
        if (pattern[end] == '\\') ++end;
        else if (pattern[end] == '(') ++depth;
        else if (pattern[end] == ')') --depth;
      }
      label += pattern.compare(i, end - i, "(\\d+)") == 0 ? "{id}" : "{name}";
      i = end - 1;
    } else if (c != '?' && c != '+' && c != '*') {
      label += c;
    }
  }
  return label;
}

void RouteTable::add(std::string method, const std::string& pattern, RouteHandler handler) {
  routes_.push_back({std::move(method), std::regex(pattern, std::regex::ECMAScript | std::regex::optimize),
                     std::move(handler), routeTemplate(pattern)});
}

const std::string& RouteTable::dispatch(const HttpRequest& request, HttpResponse& response) const {
  const std::string& method = request.method == "HEAD" ? std::string("GET") : request.method;
  bool pathKnown = false;
  std::smatch match;
  for (const auto& route : routes_) {
    if (!std::regex_match(request.path, match, route.pattern)) continue;
    if (route.method != method) {
      // The search goes on, since a later route may have the same path with the right method.
      pathKnown = true;
      continue;
    }
    const std::vector<std::string> captures(match.begin(), match.end());
    route.handler(request, response, captures);
    return route.label;
  }
  response = pathKnown ? messageResponse(405, standardMessage(405)) : messageResponse(404, standardMessage(404));
  return kUnmatchedRoute;
}

}  // namespace selvarinex::server
