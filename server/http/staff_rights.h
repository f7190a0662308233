#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/auth/caller.h"
#include "server/store/account_rows.h"
#include "server/store/staff_rows.h"

namespace selvarinex::server {

// Who may do what to whom among a business's staff. Each check throws the
// refusal (403, or 400 for a branch that is not the business's) before anything
// is written.
//
// A caller manages only staff of branches it may act in and only people whose
// every role it could have granted itself, so nobody below ADMIN can remove or
// demote someone above them. Nobody changes or deletes the owner through these
// requests, or changes their own roles.
class StaffRights {
public:
  explicit StaffRights(const Caller &caller) : caller_(caller) {}

  bool mayActIn(Id branchId) const;
  bool mayGrant(const std::string &role) const;

  // The branch a staff member is put in: the business's, and one the caller may
  // act in.
  void checkBranch(const std::optional<BranchRow> &branch,
                   Id requestedId) const;
  void checkGrant(const std::vector<std::string> &roleNames) const;
  // The member about to be changed or deleted.
  void checkTarget(const StaffMember &target) const;
  void checkRolesChange(const StaffMember &target,
                        const std::vector<std::string> &newRoleNames) const;
  void checkDelete(const StaffMember &target) const;

private:
  const Caller &caller_;
};

} // namespace selvarinex::server
