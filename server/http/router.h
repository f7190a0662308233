#pragma once

#include <functional>
#include <string>

#include "server/app/server_context.h"
#include "server/http/access.h"
#include "server/http/call.h"
#include "server/http/route_table.h"

namespace selvarinex::server {

using Handler = std::function<void(Call&)>;

// Registers handlers under a path prefix. Patterns are regular expressions over the whole path
// (capture ids with "(\\d+)" and read them with Call::pathId). Around every handler the router:
// resolves the caller and checks `access`; answers an HttpError as its status with
// {"message": ...}; answers anything else as 500 and logs it without request data.
class Router {
 public:
  Router(RouteTable& table, ServerContext& context, std::string prefix);

  void get(const std::string& pattern, Access access, Handler handler);
  void post(const std::string& pattern, Access access, Handler handler);
  void put(const std::string& pattern, Access access, Handler handler);
  void del(const std::string& pattern, Access access, Handler handler);

  ServerContext& context() { return context_; }

 private:
  RouteHandler wrap(Access access, Handler handler);

  RouteTable& table_;
  ServerContext& context_;
  std::string prefix_;
};

// The two route tables: the backend contract under "/api", and pages served at the root.
struct Routes {
  Router api;
  Router site;
};

}  // namespace selvarinex::server
