/*
 * Answers role questions by exact, case-sensitive name comparison.
 */
#include "server/auth/role_rules.h"

#include <algorithm>

namespace selvarinex::server {

// No role implies another here, which is why the role sets name ALL and ADMIN themselves. An empty
// list on either side gives false.
bool roles::holdsAny(const std::vector<std::string>& held, RoleSet wanted) {
  return std::any_of(held.begin(), held.end(), [&](const std::string& role) {
    return std::find(wanted.begin(), wanted.end(), role) != wanted.end();
  });
}

bool roles::isKnownRole(std::string_view name) {
  return std::find(std::begin(kCatalogue), std::end(kCatalogue), name) != std::end(kCatalogue);
}

// Unlike holdsAny, this applies the hierarchy: MANAGE covers POS but not SALES, and ADMIN covers
// both but not ALL.
bool roles::covers(const std::vector<std::string>& held, std::string_view role) {
  const auto holds = [&](std::string_view name) { return std::find(held.begin(), held.end(), name) != held.end(); };
  const auto listed = [&](RoleSet set) { return std::find(set.begin(), set.end(), role) != set.end(); };
  return holds(kAll) || holds(role) || (holds(kAdmin) && listed(kAdminHolds)) ||
         (holds(kManage) && listed(kManageHolds));
}

bool business_types::isKnown(std::string_view type) {
  return type == kPharmacy || type == kDistributor || type == kManufacturer;
}

}  // namespace selvarinex::server
