#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/store/account_rows.h"
#include "server/store/staff_rows.h"

namespace selvarinex::server {

// A role as the catalogue and the staff records carry it: "id", "name",
// "description".
nlohmann::ordered_json roleJson(const RoleRow &role);

// A staff member as the application reads it: camel-case names, the roles as
// role objects, "staffType" the business's type (as "user_type" in the sign-in
// answer) and "branch" the account record's branch with its business.
nlohmann::ordered_json staffJson(const StaffMember &member,
                                 const BusinessRow &business);

// The staff list answer, each record with the bytes staffJson gives; each
// branch is written once.
std::string staffListAnswer(const std::vector<StaffMember> &members,
                            const BusinessRow &business);

} // namespace selvarinex::server
