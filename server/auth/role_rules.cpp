#include "server/auth/role_rules.h"

#include <algorithm>

namespace selvarinex::server {

bool roles::holdsAny(const std::vector<std::string>& held, RoleSet wanted) {
  return std::any_of(held.begin(), held.end(), [&](const std::string& role) {
    return std::find(wanted.begin(), wanted.end(), role) != wanted.end();
  });
}

bool roles::isKnownRole(std::string_view name) {
  return std::find(std::begin(kCatalogue), std::end(kCatalogue), name) != std::end(kCatalogue);
}

bool business_types::isKnown(std::string_view type) {
  return type == kPharmacy || type == kDistributor || type == kManufacturer;
}

}  // namespace selvarinex::server
