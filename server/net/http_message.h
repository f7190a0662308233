#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selvarinex::server {

struct HttpHeader {
  std::string name;
  std::string value;
};

// One request as the transport read it, independent of the HTTP library underneath.
struct HttpRequest {
  std::string method;  // "GET", "POST"...
  std::string target;  // path and query as sent, still percent-encoded
  std::string path;    // the target's path, percent-decoded
  std::vector<HttpHeader> headers;
  std::string body;
  std::string remoteAddress;

  bool hasHeader(std::string_view name) const;
  // The first value of a header (names compare without case); empty when absent.
  std::string header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType;
  std::vector<HttpHeader> headers;  // beyond Content-Type and Content-Length

  void setContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
  }
};

// A short JSON {"message": ...} answer for refusals the transport or router makes on its own.
HttpResponse messageResponse(int status, const std::string& message);
// What such an answer says for a status when nothing more precise is known.
std::string standardMessage(int status);

}  // namespace selvarinex::server
