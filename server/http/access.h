#pragma once

#include <string_view>
#include <vector>

#include "server/auth/caller.h"
#include "server/auth/role_rules.h"

namespace selvarinex::server {

// Who may call a route. Checked by the router before the handler runs: no valid token is 401,
// a valid token without the right roles or on the wrong side of the trade is 403.
class Access {
 public:
  static Access anyone() { return Access(false); }
  static Access signedIn() { return Access(true); }
  // Signed in and holding one of the roles (owners hold every role).
  static Access anyRole(roles::RoleSet wanted);

  Access pharmacyOnly() const;   // the ordering side
  Access suppliersOnly() const;  // distributors and manufacturers

  bool needsSignIn() const { return signIn_; }
  void check(const Caller& caller) const;

 private:
  enum class Side { Any, Pharmacy, Supplier };
  explicit Access(bool signIn) : signIn_(signIn) {}

  bool signIn_;
  std::vector<std::string_view> roles_;
  Side side_ = Side::Any;
};

}  // namespace selvarinex::server
