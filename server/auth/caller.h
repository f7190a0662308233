#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/auth/role_rules.h"
#include "server/common/ids.h"
#include "server/http/http_error.h"
#include "server/store/database.h"

namespace selvarinex::server {

// The signed-in user behind a request: who, of which business, in which branch, with which roles.
// Every query a handler makes is scoped by these ids, never by ids taken from the request alone.
class Caller {
 public:
  Id userId = 0;
  Id businessId = 0;
  Id homeBranchId = 0;  // the branch the user belongs to
  std::string businessType;
  std::vector<std::string> roles;
  bool owner = false;
  std::string sessionDigest;  // the digest of the token this request came with

  bool holdsAny(roles::RoleSet wanted) const { return owner || roles::holdsAny(roles, wanted); }
  bool isPharmacy() const { return businessType == business_types::kPharmacy; }
  // Owners and ALL/ADMIN/MANAGE act in every branch of their business; everyone else in their own.
  bool actsInEveryBranch() const { return holdsAny(roles::kEveryBranch); }

  // The branch this request works in: the one named by X-Branch-Id, else the user's own. Throws
  // HttpError 400 for a malformed header and 403 for a branch the user may not act in.
  Id branchId() const;

 private:
  friend std::optional<Caller> authenticate(Connection&, long long, std::string_view,
                                            const std::optional<std::string>&);
  Id requestedBranchId_ = 0;
  std::optional<HttpError> branchRefusal_;
};

// Resolves a bearer token (and the optional X-Branch-Id header) to its caller; none when the token
// is unknown or expired, or its user or business is no longer active.
std::optional<Caller> authenticate(Connection& connection, long long nowMs, std::string_view token,
                                   const std::optional<std::string>& branchHeader);

}  // namespace selvarinex::server
