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
class RouteTable {
 public:
  void add(std::string method, const std::string& pattern, RouteHandler handler);
  void dispatch(const HttpRequest& request, HttpResponse& response) const;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    RouteHandler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace selvarinex::server
