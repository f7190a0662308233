/*
 * Refuses staff actions by throwing HttpError and lets them pass by returning normally. Two
 * yes-or-no questions, on branch and on role, carry the rules, and the throwing checks combine
 * them with tests on the owner's and the caller's own account. The caller is held by reference, so
 * it must outlive this object.
 */
#include "server/http/staff_rights.h"

#include <algorithm>

#include "server/http/http_error.h"

namespace selvarinex::server {

bool StaffRights::mayActIn(Id branchId) const {
  return caller_.actsInEveryBranch() || branchId == caller_.homeBranchId;
}

bool StaffRights::mayGrant(const std::string &role) const {
  return caller_.owner || roles::covers(caller_.roles, role);
}

// A branch that does not exist and one of another business get the same 400, so the answer does
// not tell which ids exist elsewhere.
void StaffRights::checkBranch(const std::optional<BranchRow> &branch,
                              Id requestedId) const {
  if (!branch || branch->businessId != caller_.businessId)
    throw HttpError::badRequest("Branch " + std::to_string(requestedId) +
                                " is not a branch of this business");
  if (!mayActIn(branch->id))
    throw HttpError::forbidden("You cannot manage the staff of " +
                               branch->name);
}

void StaffRights::checkGrant(const std::vector<std::string> &roleNames) const {
  for (const auto &role : roleNames) {
    if (!mayGrant(role))
      throw HttpError::forbidden("You cannot grant the role " + role);
  }
}

void StaffRights::checkTarget(const StaffMember &target) const {
  if (target.user.owner)
    throw HttpError::forbidden(
        "The owner's account cannot be changed or deleted here");
  if (!mayActIn(target.branch.id))
    throw HttpError::forbidden("You cannot manage the staff of " +
                               target.branch.name);
  for (const auto &role : target.roles) {
    if (!mayGrant(role.name))
      throw HttpError::forbidden(
          "You cannot change a staff member who holds the role " + role.name);
  }
}

// Does not look at the target's branch, ownership or present roles: checkTarget has to run first,
// as checkEdit does. Roles the target keeps are checked like new ones.
void StaffRights::checkRolesChange(
    const StaffMember &target,
    const std::vector<std::string> &newRoleNames) const {
  checkGrant(newRoleNames);
  // Both lists are in catalogue order, so equal sets compare equal.
  if (target.user.id == caller_.userId && target.roleNames() != newRoleNames)
    throw HttpError::forbidden("You cannot change your own roles");
}

void StaffRights::checkDelete(const StaffMember &target) const {
  checkTarget(target);
  if (target.user.id == caller_.userId)
    throw HttpError::forbidden("You cannot delete your own account");
}

} // namespace selvarinex::server
