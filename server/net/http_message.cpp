/*
 * Looks up request headers and builds the short JSON answers with their default wording. The
 * lookups scan the header list in order, so the first match wins when a name is repeated.
 */
#include "server/net/http_message.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace selvarinex::server {

namespace {
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

bool HttpRequest::hasHeader(std::string_view name) const {
  for (const auto& header : headers)
    if (sameName(header.name, name)) return true;
  return false;
}

// An absent header and one with an empty value both give an empty string; hasHeader tells them
// apart.
std::string HttpRequest::header(std::string_view name) const {
  for (const auto& header : headers)
    if (sameName(header.name, name)) return header.value;
  return {};
}

HttpResponse messageResponse(int status, const std::string& message) {
  HttpResponse response;
  response.status = status;
  // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
  // would make dump() throw.
  response.setContent(nlohmann::json{{"message", message}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                      "application/json");
  return response;
}

std::string standardMessage(int status) {
  switch (status) {
    case 400: return "Bad request";
    case 404: return "Not found";
    case 405: return "Method not allowed";
    case 408: return "The request took too long to arrive";
    case 413: return "The request body is too large";
    case 414: return "The address is too long";
    case 431: return "The request headers are too large";
    case 503: return "The server is busy; try again shortly";
    // 503 is matched above, so 502 gets the first wording here and 409 the second.
    default: return status >= 500 ? "Something went wrong on our side" : "Request refused";
  }
}

}  // namespace selvarinex::server
