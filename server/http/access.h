#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/auth/caller.h"
#include "server/auth/role_rules.h"

namespace selvarinex::server {

// Who may call a route. Checked by the router before the handler runs: no valid token is 401,
// a valid token on the wrong side of the trade or without the right roles is 403, the side first,
// since no role would help there.
class Access {
 public:
  static Access anyone() { return Access(false); }
  static Access signedIn() { return Access(true); }
  // Signed in and holding one of the roles (owners hold every role).
  static Access anyRole(roles::RoleSet wanted);

  // The ordering side; suppliers (distributors and manufacturers) only. `refusal` tells the other
  // side why, in words it can act on.
  Access pharmacyOnly(std::string_view refusal = "Only pharmacies can do this") const;
  Access suppliersOnly(std::string_view refusal = "Only suppliers can do this") const;

  bool needsSignIn() const { return signIn_; }
  void check(const Caller& caller) const;

 private:
  enum class Side { Any, Pharmacy, Supplier };
  explicit Access(bool signIn) : signIn_(signIn) {}

  bool signIn_;
  std::vector<std::string_view> roles_;
  Side side_ = Side::Any;
  std::string sideRefusal_;
};

}  // namespace selvarinex::server
