#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/app/server_context.h"
#include "server/auth/caller.h"
#include "server/common/ids.h"
#include "server/http/json_fields.h"
#include "server/net/http_message.h"
#include "server/store/database.h"

namespace selvarinex::server {

// One request as a handler sees it: typed access to its parts, the caller, one pooled database
// connection for the whole request, and the ways to answer.
class Call {
 public:
  Call(const HttpRequest& request, HttpResponse& response, ServerContext& context,
       std::vector<std::string> pathCaptures = {});

  const HttpRequest& request;
  HttpResponse& response;
  ServerContext& context;

  // "Now" for this request, read once so every check and write in it agree.
  long long now() const { return now_; }
  Connection& db();
  // Only on routes that need a sign-in; the router has resolved it before the handler runs.
  const Caller& caller() const;
  // Shortcut for caller().branchId(): the branch this request works in.
  Id branchId() const { return caller().branchId(); }

  // The body as JSON: 400 when it is not JSON or larger than JSON bodies may be.
  nlohmann::ordered_json jsonBody() const;
  // The body as a JSON object read through typed getters.
  JsonFields fields();

  std::optional<std::string> optionalQuery(const std::string& name) const;
  std::string query(const std::string& name) const;  // 400 when missing
  // A positive id from the path pattern's capture group: 400 when it is not one.
  Id pathId(std::size_t group = 1) const;
  // The client's address, for per-address limits (X-Forwarded-For only behind a trusted proxy).
  std::string clientAddress() const;

  void reply(const nlohmann::ordered_json& body, int status = 200);
  // A JSON answer already written (a long list, written by JsonStream).
  void replyJsonText(std::string body, int status = 200);
  void replyMessage(const std::string& message, int status = 200);
  void replyHtml(const std::string& html, int status = 200);

 private:
  friend class Router;
  std::optional<Connection> connection_;
  std::optional<Caller> caller_;
  std::optional<nlohmann::ordered_json> body_;
  std::vector<std::string> pathCaptures_;
  long long now_;
};

// JSON bodies of the account and business requests are small; anything larger is refused early.
inline constexpr std::size_t kMaxJsonBodyBytes = 1024 * 1024;

}  // namespace selvarinex::server
