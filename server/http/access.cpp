/*
 * Builds route rules and applies them to a caller. Each narrowing call returns a changed copy, so
 * a role rule can be combined with a side, and the check throws a 403 at the first condition that
 * fails.
 */
#include "server/http/access.h"

namespace selvarinex::server {

Access Access::anyRole(roles::RoleSet wanted) {
  Access access(true);
  access.roles_.assign(wanted.begin(), wanted.end());
  return access;
}

Access Access::pharmacyOnly(std::string_view refusal) const {
  Access copy = *this;
  copy.signIn_ = true;
  copy.side_ = Side::Pharmacy;
  copy.sideRefusal_ = refusal;
  return copy;
}

Access Access::suppliersOnly(std::string_view refusal) const {
  Access copy = *this;
  copy.signIn_ = true;
  copy.side_ = Side::Supplier;
  copy.sideRefusal_ = refusal;
  return copy;
}

void Access::check(const Caller& caller) const {
  if ((side_ == Side::Pharmacy && !caller.isPharmacy()) || (side_ == Side::Supplier && caller.isPharmacy()))
    throw HttpError::forbidden(sideRefusal_);
  // An empty list means no role is asked for. The refusal names the accepted roles, so the caller
  // knows what is needed.
  if (!roles_.empty() && !caller.holdsAny(roles_)) {
    std::string names;
    for (const auto role : roles_) names += (names.empty() ? "" : ", ") + std::string(role);
    throw HttpError::forbidden("Your roles do not allow this; it takes one of " + names);
  }
}

}  // namespace selvarinex::server
