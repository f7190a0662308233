#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/common/ids.h"
#include "server/http/json_fields.h"
#include "server/store/staff_rows.h"

namespace selvarinex::server {

// The body of a staff creation or edit, checked with the same rules the forms
// apply (the window's checks are a convenience; these are the ones that count).
struct StaffForm {
  std::string email;
  std::optional<std::string>
      password; // required when creating; on an edit, absent keeps it
  std::string phone;
  std::string firstName;
  std::string lastName;
  std::vector<Id> roleIds; // at least one, each once
  std::optional<Id>
      branchId; // required when creating; on an edit, absent keeps it
};

enum class StaffFormKind { Create, Edit };

StaffForm readStaffForm(const JsonFields &fields, StaffFormKind kind);

// The roles' names in catalogue order; 400 naming an id the catalogue does not
// hold.
std::vector<std::string> roleNamesFor(const std::vector<Id> &roleIds,
                                      const std::vector<RoleRow> &catalogue);

// The forms' own checks, each a 400 naming what is wrong.
void checkStaffEmail(std::string_view email);
void checkStaffPhone(std::string_view phone);
void checkStaffPassword(std::string_view password);

} // namespace selvarinex::server
