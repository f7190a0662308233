/*
 * Installs three hooks on an httplib server: one gives bare errors a JSON body, one answers
 * exceptions that escape a handler, and one logs requests with their status. The last two hold the
 * context by reference, so it must outlive the server.
 */
#include "server/http/server_handlers.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "server/http/redaction.h"

namespace selvarinex::server {

namespace {
std::string messageFor(int status) {
  switch (status) {
    case 400: return "Bad request";
    case 404: return "Not found";
    case 405: return "Method not allowed";
    case 413: return "The request body is too large";
    case 414: return "The address is too long";
    case 416: return "Range not satisfiable";
    // Statuses not listed share two general messages: 503 gets the wording for 500, and 409 gets
    // "Request refused".
    default: return status >= 500 ? "Something went wrong on our side" : "Request refused";
  }
}
}  // namespace

void installServerHandlers(httplib::Server& server, ServerContext& context) {
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // httplib also calls this for error statuses that a handler set itself; without the check, the
    // handler's message would be replaced by the general one.
    if (!response.body.empty()) return;  // a handler's own answer
    response.set_content(nlohmann::json{{"message", messageFor(response.status)}}.dump(), "application/json");
  });
  server.set_exception_handler([&context](const httplib::Request& request, httplib::Response& response,
                                          std::exception_ptr) {
    // The exception is not examined, so neither its type nor its text reaches the log or the
    // client.
    context.log.error("{} {} failed outside its handler", request.method, request.path);
    response.status = 500;
    response.set_content(nlohmann::json{{"message", messageFor(500)}}.dump(), "application/json");
  });
  server.set_logger([&context](const httplib::Request& request, const httplib::Response& response) {
    context.log.info("{} {} {} {}", request.remote_addr, request.method, loggableTarget(request), response.status);
  });
}

}  // namespace selvarinex::server
