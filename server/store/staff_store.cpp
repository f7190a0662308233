/*
 * Reads and changes the users of a business and the roles they hold. Both lookups of people go
 * through members, which reads the people first and then attaches roles by user id. Writes address
 * a user by id, and those that touch the user row stamp it with the acting user and the time given
 * to the store. No transaction is opened here, so grouping writes into one unit is left to the
 * caller.
 */
#include "server/store/staff_store.h"

#include <map>

#include "server/common/text.h"
#include "server/store/account_columns.h"
#include "server/store/account_store.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

std::vector<std::string> StaffMember::roleNames() const {
  std::vector<std::string> names;
  for (const auto &role : roles)
    names.push_back(role.name);
  return names;
}

std::vector<RoleRow> StaffStore::roleCatalogue() {
  std::vector<RoleRow> catalogue;
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare
       << "SELECT id, name, description FROM roles ORDER BY id");
  for (const auto &row : rows) {
    // The reader hands out columns one after another, so these calls must follow the order of the
    // SELECT list.
    RowReader reader(row);
    RoleRow role;
    role.id = reader.integer();
    role.name = reader.text();
    role.description = reader.text();
    catalogue.push_back(std::move(role));
  }
  return catalogue;
}

std::vector<StaffMember> StaffStore::staffOf(Id businessId) {
  return members(businessId, std::nullopt);
}

std::optional<StaffMember> StaffStore::member(Id userId, Id businessId) {
  auto found = members(businessId, userId);
  // Empty for an unknown id, for a user of another business and for one whose status is not
  // ACTIVE.
  if (found.empty())
    return std::nullopt;
  return std::move(found.front());
}

// Two queries whatever the number of staff: the people with their branches,
// then all their roles.
std::vector<StaffMember> StaffStore::members(Id businessId,
                                             std::optional<Id> userId) {
  // One SQL text serves both callers: without a userId, everyone is 1 and the id test is bypassed;
  // with userId 7, everyone is 0 and only u.id = 7 passes.
  const int everyone = userId ? 0 : 1;
  const Id onlyUser = userId.value_or(0);
  std::vector<StaffMember> found;
  std::map<Id, std::size_t> indexById;
  soci::rowset<soci::row> people =
      (connection_.sql().prepare
           << "SELECT " + userColumns("u") + ", " + branchColumns("br") +
                  " FROM users u JOIN branches br ON br.id = u.branch_id"
                  " WHERE u.business_id = :business AND u.status = 'ACTIVE'"
                  " AND (:everyone = 1 OR u.id = :user) ORDER BY u.id",
       soci::use(businessId), soci::use(everyone), soci::use(onlyUser));
  for (const auto &row : people) {
    RowReader reader(row);
    StaffMember member;
    member.user = readUser(reader);
    member.branch = readBranch(reader);
    // The size before the push is the position the member is about to take: 0 for the first, 1 for
    // the second. Positions stay right when the vector reallocates, which pointers would not.
    indexById[member.user.id] = found.size();
    found.push_back(std::move(member));
  }
  if (found.empty())
    return found;

  // Repeats the filters of the first query so that both cover the same people. Ordering by r.id
  // within a user is what puts each member's roles in catalogue order.
  soci::rowset<soci::row> roles =
      (connection_.sql().prepare
           << "SELECT ur.user_id, r.id, r.name, r.description FROM user_roles "
              "ur"
              " JOIN roles r ON r.id = ur.role_id JOIN users u ON u.id = "
              "ur.user_id"
              " WHERE u.business_id = :business AND u.status = 'ACTIVE'"
              " AND (:everyone = 1 OR u.id = :user) ORDER BY ur.user_id, r.id",
       soci::use(businessId), soci::use(everyone), soci::use(onlyUser));
  for (const auto &row : roles) {
    RowReader reader(row);
    const Id owner = reader.integer();
    RoleRow role;
    role.id = reader.integer();
    role.name = reader.text();
    role.description = reader.text();
    // The two queries run separately, so a role may belong to a user the first one did not return;
    // such a row is skipped.
    const auto index = indexById.find(owner);
    if (index != indexById.end())
      found[index->second].roles.push_back(std::move(role));
  }
  return found;
}

void StaffStore::change(Id userId, const StaffChange &change, Id changedBy) {
  const std::string email = trimmed(change.email);
  const std::string key = emailKey(change.email);
  connection_.sql() << "UPDATE users SET email = :email, email_key = :key, "
                       "first_name = :first, last_name = :last,"
                       " phone = :phone, branch_id = :branch, modified_by = "
                       ":by, modified_at = :at WHERE id = :id",
      soci::use(email), soci::use(key), soci::use(change.firstName),
      soci::use(change.lastName), soci::use(change.phone),
      soci::use(change.branchId), soci::use(changedBy), soci::use(now_),
      soci::use(userId);
}

void StaffStore::replaceRoles(Id userId,
                              const std::vector<std::string> &roleNames) {
  // Old roles go first, so a name kept in the new list is not inserted beside its old row. An
  // empty list leaves the user without roles.
  connection_.sql() << "DELETE FROM user_roles WHERE user_id = :user",
      soci::use(userId);
  for (const auto &role : roleNames) {
    // The role id is looked up by name inside the insert, so a name absent from roles adds no row
    // and raises no error.
    connection_.sql() << "INSERT INTO user_roles (user_id, role_id) SELECT "
                         ":user, id FROM roles WHERE name = :role",
        soci::use(userId), soci::use(role);
  }
}

void StaffStore::endSessions(
    Id userId, const std::optional<std::string> &keepTokenDigest) {
  const std::string keep = keepTokenDigest.value_or("");
  connection_.sql()
      << "DELETE FROM sessions WHERE user_id = :user AND token_hash <> :keep",
      soci::use(userId), soci::use(keep);
}

void StaffStore::markDeleted(Id userId, Id deletedBy) {
  // The address stays taken: it keeps naming this one person in the records
  // they wrote, and the demo seed finds its people by address on every start.
  connection_.sql() << "UPDATE users SET status = 'DELETED', modified_by = "
                       ":by, modified_at = :at WHERE id = :id",
      soci::use(deletedBy), soci::use(now_), soci::use(userId);
  // The status update leaves this table alone, so pending resets have to be deleted separately.
  connection_.sql() << "DELETE FROM password_resets WHERE user_id = :user",
      soci::use(userId);
  endSessions(userId);
}

} // namespace selvarinex::server
