/*
 * Gives a handler typed access to one request and writes its answer into the response. The
 * database connection and the parsed body are made on first use and then kept for the rest of the
 * call, while the time is read once in the constructor. Input the client got wrong ends as an
 * HttpError, and misuse by the code itself as a logic_error. JSON answers all pass through
 * replyJsonText, which sets the status and the content type.
 */
#include "server/http/call.h"

#include <charconv>
#include <stdexcept>

#include "server/common/text.h"
#include "server/http/answer_json.h"
#include "server/http/http_error.h"
#include "server/http/query.h"

namespace selvarinex::server {

Call::Call(const HttpRequest& request, HttpResponse& response, ServerContext& context,
           std::vector<std::string> pathCaptures)
    : request(request),
      response(response),
      context(context),
      pathCaptures_(std::move(pathCaptures)),
      now_(context.clock.nowMs()) {}

Connection& Call::db() {
  // A handler that never asks for the database takes no connection.
  if (!connection_) connection_.emplace(context.database.connect());
  return *connection_;
}

const Caller& Call::caller() const {
  if (!caller_) throw std::logic_error("caller() on a route open to anyone");
  return *caller_;
}

nlohmann::ordered_json Call::jsonBody() const {
  if (request.body.size() > kMaxJsonBodyBytes) throw HttpError(413, "The request body is too large");
  if (request.body.empty()) throw HttpError::badRequest("The request body is empty");
  // With exceptions switched off, parse returns a discarded value for bad input, which the next
  // line turns into a 400.
  auto parsed = nlohmann::ordered_json::parse(request.body, nullptr, false);
  if (parsed.is_discarded()) throw HttpError::badRequest("The request body is not valid JSON");
  return parsed;
}

JsonFields Call::fields() {
  // The body is parsed once, however often a handler calls this.
  if (!body_) body_ = jsonBody();
  return JsonFields(*body_);
}

std::optional<std::string> Call::optionalQuery(const std::string& name) const {
  // If a name occurs twice, the first value wins; an empty value still counts as present.
  for (const auto& [key, value] : urlQuery(request)) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::string Call::query(const std::string& name) const {
  auto value = optionalQuery(name);
  if (!value) throw HttpError::badRequest("Query value '" + name + "' is missing");
  return *value;
}

Id Call::pathId(std::size_t group) const {
  if (group >= pathCaptures_.size()) throw std::logic_error("the route pattern has no such group");
  const std::string& text = pathCaptures_[group];
  Id value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters, a number too large for Id and zero are all refused: "12a" fails because
  // parsing stops before the end.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value <= 0)
    throw HttpError::badRequest("The path must end with an id");
  return value;
}

std::string Call::clientAddress() const {
  if (context.options.behindProxy && request.hasHeader("X-Forwarded-For")) {
    // The proxy appends the address it saw last; earlier entries are the client's own claims.
    const std::string forwarded = request.header("X-Forwarded-For");
    const auto comma = forwarded.rfind(',');
    return trimmed(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1));
  }
  return request.remoteAddress;
}

void Call::reply(const nlohmann::ordered_json& body, int status) {
  replyJsonText(dumpedJson(body), status);
}

void Call::replyJsonText(std::string body, int status) {
  response.status = status;
  response.setContent(std::move(body), "application/json");
}

void Call::replyMessage(const std::string& message, int status) { reply({{"message", message}}, status); }

void Call::replyHtml(const std::string& html, int status) {
  response.status = status;
  response.setContent(html, "text/html; charset=utf-8");
}

}  // namespace selvarinex::server
