#pragma once

#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/account_rows.h"

namespace selvarinex::server {

// One role of the catalogue a business grants its staff.
struct RoleRow {
  Id id = 0;
  std::string name;
  std::string description;
};

// A user of a business as the staff screens see them: the person, their branch
// and their roles.
struct StaffMember {
  UserRow user;
  BranchRow branch;
  std::vector<RoleRow> roles; // in catalogue order

  std::vector<std::string> roleNames() const;
};

} // namespace selvarinex::server
