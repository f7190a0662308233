#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "server/net/http_message.h"

namespace selvarinex::server {

// The route's own handler, given the capture groups of its path pattern (group 0 is the path).
using RouteHandler = std::function<void(const HttpRequest&, HttpResponse&, const std::vector<std::string>&)>;

// Method and path pattern to handler. Patterns are regular expressions over the whole decoded
// path. HEAD runs the GET route (the transport drops the body). An unknown path is 404, a known
// path with another method 405, both with a {"message"} body.
// A path pattern as a readable template: each group becomes {id} (digits) or {name}, escapes and
// optional slashes are dropped ("/orders/(\\d+)/backorder/?" is "/orders/{id}/backorder/").
std::string routeTemplate(const std::string& pattern);

class RouteTable {
 public:
  void add(std::string method, const std::string& pattern, RouteHandler handler);
  // Answers the request; gives the template of the route that answered it ("/api/stock/{id}"), or
  // kUnmatchedRoute: a label with as few values as there are routes, for counting requests.
  const std::string& dispatch(const HttpRequest& request, HttpResponse& response) const;

  static const std::string kUnmatchedRoute;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    RouteHandler handler;
    std::string label;
  };
  std::vector<Route> routes_;
};

}  // namespace selvarinex::server
