/*
 * Builds the identity behind a request from its token: the token's digest finds the session, the
 * session gives user, business and home branch, and the account store adds the roles. A bad branch
 * header does not fail authentication; the refusal is kept in the Caller and thrown when branchId
 * is called.
 */
#include "server/auth/caller.h"

#include <charconv>

#include "server/auth/secrets.h"
#include "server/store/account_store.h"
#include "server/store/session_store.h"

namespace selvarinex::server {

namespace {
std::optional<Id> positiveId(std::string_view text) {
  Id value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number above zero: "12a" stops the parse early and is refused, as is
  // "0".
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}
}  // namespace

Id Caller::branchId() const {
  if (branchRefusal_) throw *branchRefusal_;
  return requestedBranchId_;
}

std::optional<Caller> authenticate(Connection& connection, long long nowMs, std::string_view token,
                                   const std::optional<std::string>& branchHeader) {
  // Overlong tokens are turned away before any digest or database work; newAccessToken makes 43
  // characters.
  if (token.empty() || token.size() > 200) return std::nullopt;
  const std::string digest = secretDigest(token);
  const auto holder = SessionStore(connection).holder(digest, nowMs);
  if (!holder) return std::nullopt;

  Caller caller;
  caller.sessionDigest = digest;
  caller.userId = holder->userId;
  caller.businessId = holder->businessId;
  caller.homeBranchId = holder->branchId;
  caller.businessType = holder->businessType;
  caller.owner = holder->owner;
  AccountStore accounts(connection, nowMs);
  // Roles must be filled in before the header is handled, since actsInEveryBranch reads them.
  caller.roles = accounts.rolesOf(holder->userId);
  caller.requestedBranchId_ = holder->branchId;

  if (branchHeader) {
    const auto requested = positiveId(*branchHeader);
    if (!requested) {
      caller.branchRefusal_ = HttpError::badRequest("X-Branch-Id must be a branch id");
    } else if (*requested != holder->branchId) {
      // A missing branch, one of another business and a lack of rights all get the same answer, so
      // the reply does not tell which ids exist.
      const auto branch = accounts.branch(*requested);
      if (!branch || branch->businessId != holder->businessId || !caller.actsInEveryBranch())
        caller.branchRefusal_ = HttpError::forbidden("Not allowed in this branch");
      else
        caller.requestedBranchId_ = *requested;
    }
  }
  return caller;
}

}  // namespace selvarinex::server
