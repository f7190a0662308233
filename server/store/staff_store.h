#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/store/database.h"
#include "server/store/staff_rows.h"

namespace selvarinex::server {

struct StaffChange {
  std::string email;
  std::string firstName;
  std::string lastName;
  std::string phone;
  Id branchId = 0;
};

// The staff of a business: only users still active are listed or found; a
// deleted user's row stays, so the sales and orders they recorded keep their
// author.
class StaffStore {
public:
  StaffStore(Connection &connection, long long nowMs)
      : connection_(connection), now_(nowMs) {}

  std::vector<RoleRow> roleCatalogue();
  std::vector<StaffMember> staffOf(Id businessId);
  std::optional<StaffMember> member(Id userId, Id businessId);

  // Throws soci::soci_error when the new address is another account's (the
  // unique e-mail key).
  void change(Id userId, const StaffChange &change, Id changedBy);
  void replaceRoles(Id userId, const std::vector<std::string> &roleNames);
  // Ends the sessions of the user, all of them or all but the one with this
  // token digest.
  void
  endSessions(Id userId,
              const std::optional<std::string> &keepTokenDigest = std::nullopt);
  // The user can no longer sign in; their address stays taken.
  void markDeleted(Id userId, Id deletedBy);

private:
  std::vector<StaffMember> members(Id businessId, std::optional<Id> userId);

  Connection &connection_;
  long long now_;
};

} // namespace selvarinex::server
