#pragma once

#include <stdexcept>
#include <string>

namespace selvarinex::server {

// Thrown anywhere below a route handler to refuse the request; the router answers it as
// `status` with the body {"message": message}. Messages are for the user: no secrets, no SQL.
class HttpError : public std::runtime_error {
 public:
  HttpError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

  static HttpError badRequest(const std::string& message) { return {400, message}; }
  static HttpError unauthorised() { return {401, "Unauthorised"}; }
  static HttpError forbidden(const std::string& message = "Not allowed") { return {403, message}; }
  static HttpError notFound(const std::string& message = "Not found") { return {404, message}; }
  static HttpError conflict(const std::string& message) { return {409, message}; }

 private:
  int status_;
};

}  // namespace selvarinex::server
