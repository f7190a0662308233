#include "server/http/access.h"

namespace selvarinex::server {

Access Access::anyRole(roles::RoleSet wanted) {
  Access access(true);
  access.roles_.assign(wanted.begin(), wanted.end());
  return access;
}

Access Access::pharmacyOnly() const {
  Access copy = *this;
  copy.signIn_ = true;
  copy.side_ = Side::Pharmacy;
  return copy;
}

Access Access::suppliersOnly() const {
  Access copy = *this;
  copy.signIn_ = true;
  copy.side_ = Side::Supplier;
  return copy;
}

void Access::check(const Caller& caller) const {
  if (!roles_.empty() && !caller.holdsAny(roles_)) throw HttpError::forbidden();
  if (side_ == Side::Pharmacy && !caller.isPharmacy()) throw HttpError::forbidden("Only pharmacies can do this");
  if (side_ == Side::Supplier && caller.isPharmacy()) throw HttpError::forbidden("Only suppliers can do this");
}

}  // namespace selvarinex::server
