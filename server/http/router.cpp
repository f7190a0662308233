/*
 * Turns handlers into route table entries that share one sequence: build a Call, sign the caller
 * in and check the access rule where the route asks for it, run the handler, and turn exceptions
 * into replies. The stored closures refer to the context without owning it, so it must outlive the
 * table they are added to.
 */
#include "server/http/router.h"

#include <soci/soci.h>
#include <spdlog/spdlog.h>

#include "server/common/text.h"
#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
std::string bearerToken(const HttpRequest& request) {
  const std::string header = request.header("Authorization");
  constexpr std::string_view kScheme = "bearer ";
  // The scheme matches in either case: "Bearer abc" gives "abc". Another scheme, or a header with
  // nothing after the scheme, gives an empty token, which wrap answers as unauthorised.
  if (header.size() <= kScheme.size() || asciiLower(header.substr(0, kScheme.size())) != kScheme) return {};
  return trimmed(std::string_view(header).substr(kScheme.size()));
}

std::optional<std::string> branchHeader(const HttpRequest& request) {
  // An absent header gives nullopt and an empty one gives an empty string, so authenticate
  // receives the two as different values.
  if (!request.hasHeader("X-Branch-Id")) return std::nullopt;
  return trimmed(request.header("X-Branch-Id"));
}

// Database errors can quote values (PostgreSQL's DETAIL line does), so only the first line is logged.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
}  // namespace

Router::Router(RouteTable& table, ServerContext& context, std::string prefix)
    : table_(table), context_(context), prefix_(std::move(prefix)) {}

void Router::get(const std::string& pattern, Access access, Handler handler) {
  table_.add("GET", prefix_ + pattern, wrap(std::move(access), std::move(handler)));
}

void Router::post(const std::string& pattern, Access access, Handler handler) {
  table_.add("POST", prefix_ + pattern, wrap(std::move(access), std::move(handler)));
}

void Router::put(const std::string& pattern, Access access, Handler handler) {
  table_.add("PUT", prefix_ + pattern, wrap(std::move(access), std::move(handler)));
}

void Router::del(const std::string& pattern, Access access, Handler handler) {
  table_.add("DELETE", prefix_ + pattern, wrap(std::move(access), std::move(handler)));
}

RouteHandler Router::wrap(Access access, Handler handler) {
  // Routers are short-lived registration helpers; the handler keeps only the context.
  return [&context = context_, access = std::move(access), handler = std::move(handler)](
             const HttpRequest& request, HttpResponse& response, const std::vector<std::string>& captures) {
    Call call(request, response, context, captures);
    // Sign-in and the access check stand inside the try, so their refusals become replies just as
    // the handler's do. soci_error is itself a std::exception, so its catch has to come before the
    // general one; otherwise what() would be logged, with the context left out below.
    try {
      // The order matters: the access rule is checked against the caller that authenticate found,
      // and the handler runs only once both have passed. A route that needs no sign-in skips the
      // whole block, even when a token was sent.
      if (access.needsSignIn()) {
        const std::string token = bearerToken(request);
        if (token.empty()) throw HttpError::unauthorised();
        call.caller_ = authenticate(call.db(), call.now(), token, branchHeader(request));
        if (!call.caller_) throw HttpError::unauthorised();
        access.check(*call.caller_);
      }
      handler(call);
    } catch (const HttpError& refusal) {
      call.replyMessage(refusal.what(), refusal.status());
    } catch (const soci::soci_error& failure) {
      // Without SOCI's context, which quotes the statement and may quote bound values.
      context.log.error("{} {} failed: {}", request.method, request.path, firstLine(failure.get_error_message()));
      call.replyMessage("Something went wrong on our side", 500);
    } catch (const std::exception& failure) {
      context.log.error("{} {} failed: {}", request.method, request.path, firstLine(failure.what()));
      call.replyMessage("Something went wrong on our side", 500);
    }
  };
}

}  // namespace selvarinex::server
