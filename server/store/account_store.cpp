/*
 * Stores and loads businesses, their branches, users and roles over one database connection. Reads
 * that return whole records use the column lists and readers of account_columns, while inserts and
 * most updates stamp the store's now_ as the time of change. A user needs the ids of a business
 * and a branch, so those rows are created first. The creator of a new business can therefore be
 * filled in only afterwards, through setBusinessCreator.
 */
#include "server/store/account_store.h"

#include "server/common/text.h"
#include "server/store/account_columns.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

std::string emailKey(const std::string& email) { return asciiLower(trimmed(email)); }

bool AccountStore::emailTaken(const std::string& email) {
  long long count = 0;
  const std::string key = emailKey(email);
  // COUNT yields a row even when nothing matches, so no got_data check is needed.
  connection_.sql() << "SELECT COUNT(*) FROM users WHERE email_key = :k", soci::use(key), soci::into(count);
  return count > 0;
}

// Returns the stored hash and status without judging either; checking the password and the status
// is left to the caller. An unknown address gives nullopt.
std::optional<Credentials> AccountStore::credentials(const std::string& email) {
  const std::string key = emailKey(email);
  soci::row row;
  connection_.sql() << "SELECT id, password_hash, status FROM users WHERE email_key = :k", soci::use(key),
      soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  Credentials found;
  found.userId = reader.integer();
  found.passwordHash = reader.text();
  found.status = reader.text();
  return found;
}

// Both joins are inner, so a user whose branch or business row is missing gives nullopt, just like
// an unknown id.
std::optional<Account> AccountStore::account(Id userId) {
  soci::row row;
  connection_.sql() << "SELECT " + userColumns("u") + ", " + branchColumns("br") + ", " + businessColumns("b") +
                           " FROM users u JOIN branches br ON br.id = u.branch_id"
                           " JOIN businesses b ON b.id = u.business_id WHERE u.id = :id",
      soci::use(userId), soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  // One reader walks the joined row, so the three reads below must keep the order of the SELECT:
  // user, branch, business.
  RowReader reader(row);
  Account found;
  found.user = readUser(reader);
  found.branch = readBranch(reader);
  found.business = readBusiness(reader);
  // Fetched by a query of its own, since joining the roles would repeat the row for a user with
  // several.
  found.roles = rolesOf(userId);
  return found;
}

// Columns not named in the INSERT, such as pharmacode, logo and status, get the table's defaults.
// With no creator given, both created_by and modified_by are stored as NULL.
Id AccountStore::createBusiness(const NewBusiness& business, std::optional<Id> createdBy) {
  Nullable<std::string> address(business.address);
  Nullable<double> latitude(business.latitude), longitude(business.longitude);
  Nullable<Id> creator(createdBy);
  const int test = business.test ? 1 : 0;
  Id id = 0;
  // Values are bound by position, so the soci::use calls must follow the placeholders in order;
  // creator and now_ appear twice because they fill both the created and the modified columns.
  // RETURNING hands back the new id in the same statement.
  connection_.sql() << "INSERT INTO businesses (name, type, address, country, currency, latitude, longitude, is_test,"
                       " time_zone, utc_offset_minutes, created_by, created_at, modified_by, modified_at)"
                       " VALUES (:name, :type, :address, :country, :currency, :lat, :lon, :test, :zone, :offset,"
                       " :by, :at, :mby, :mat) RETURNING id",
      soci::use(business.name), soci::use(business.type), soci::use(address.value, address.indicator),
      soci::use(business.country), soci::use(business.currency), soci::use(latitude.value, latitude.indicator),
      soci::use(longitude.value, longitude.indicator), soci::use(test), soci::use(business.timeZone),
      soci::use(business.utcOffsetMinutes), soci::use(creator.value, creator.indicator), soci::use(now_),
      soci::use(creator.value, creator.indicator), soci::use(now_), soci::into(id);
  return id;
}

// Writes just the new row: marking it as main leaves is_main of the business's other branches as
// it was.
Id AccountStore::createBranch(Id businessId, const NewBranch& branch, std::optional<Id> createdBy) {
  Nullable<std::string> address(branch.address);
  Nullable<double> latitude(branch.latitude), longitude(branch.longitude);
  Nullable<Id> creator(createdBy);
  const int main = branch.main ? 1 : 0;
  Id id = 0;
  connection_.sql() << "INSERT INTO branches (business_id, name, address, is_main, latitude, longitude,"
                       " created_by, created_at, modified_by, modified_at)"
                       " VALUES (:business, :name, :address, :main, :lat, :lon, :by, :at, :mby, :mat) RETURNING id",
      soci::use(businessId), soci::use(branch.name), soci::use(address.value, address.indicator), soci::use(main),
      soci::use(latitude.value, latitude.indicator), soci::use(longitude.value, longitude.indicator),
      soci::use(creator.value, creator.indicator), soci::use(now_), soci::use(creator.value, creator.indicator),
      soci::use(now_), soci::into(id);
  return id;
}

// Opens no transaction itself, so the user and the roles are stored as a unit only if the caller
// holds one.
Id AccountStore::createUser(Id businessId, Id branchId, const NewUser& user, std::optional<Id> createdBy) {
  Nullable<Id> creator(createdBy);
  const std::string key = emailKey(user.email);
  // The address is stored twice: trimmed but in the letter case it was entered in, and as the key
  // used for lookups.
  const std::string email = trimmed(user.email);
  const int owner = user.owner ? 1 : 0;
  Id id = 0;
  connection_.sql() << "INSERT INTO users (business_id, branch_id, email, email_key, password_hash, first_name,"
                       " last_name, phone, is_owner, created_by, created_at, modified_by, modified_at)"
                       " VALUES (:business, :branch, :email, :key, :hash, :first, :last, :phone, :owner, :by, :at,"
                       " :mby, :mat) RETURNING id",
      soci::use(businessId), soci::use(branchId), soci::use(email), soci::use(key), soci::use(user.passwordHash),
      soci::use(user.firstName), soci::use(user.lastName), soci::use(user.phone), soci::use(owner),
      soci::use(creator.value, creator.indicator), soci::use(now_), soci::use(creator.value, creator.indicator),
      soci::use(now_), soci::into(id);
  for (const auto& role : user.roles) {
    // Turns the role name into its id inside the statement. A name missing from roles selects no
    // row, so nothing is inserted and no error is raised.
    connection_.sql() << "INSERT INTO user_roles (user_id, role_id) SELECT :user, id FROM roles WHERE name = :role",
        soci::use(id), soci::use(role);
  }
  return id;
}

// Overwrites the creator of the business and of all its branches, so it suits a business just
// created, before others have added branches. The modified_at times stay as they were.
void AccountStore::setBusinessCreator(Id businessId, Id userId) {
  connection_.sql() << "UPDATE businesses SET created_by = :by, modified_by = :mby WHERE id = :id", soci::use(userId),
      soci::use(userId), soci::use(businessId);
  connection_.sql() << "UPDATE branches SET created_by = :by, modified_by = :mby WHERE business_id = :id",
      soci::use(userId), soci::use(userId), soci::use(businessId);
}

// A field that is not given is bound as NULL, and COALESCE then keeps the stored value: a change
// with just a phone leaves both names alone. An empty string is not NULL and does overwrite. The
// user is recorded as the one who made the change.
void AccountStore::changeProfile(Id userId, const ProfileChange& change) {
  Nullable<std::string> first(change.firstName), last(change.lastName), phone(change.phone);
  connection_.sql() << "UPDATE users SET first_name = COALESCE(:first, first_name),"
                       " last_name = COALESCE(:last, last_name), phone = COALESCE(:phone, phone),"
                       " modified_by = :by, modified_at = :at WHERE id = :id",
      soci::use(first.value, first.indicator), soci::use(last.value, last.indicator),
      soci::use(phone.value, phone.indicator), soci::use(userId), soci::use(now_), soci::use(userId);
}

void AccountStore::changeBusiness(Id businessId, const BusinessChange& change, Id changedBy) {
  Nullable<std::string> name(change.name), address(change.address), logo(change.logo);
  // The pharmacode has three cases, which COALESCE could not tell apart: not given keeps the
  // stored code, given but empty clears it to NULL, and given with a value replaces it. The flag
  // separates the first case from the second.
  const int touchPharmacode = change.pharmacode.has_value() ? 1 : 0;
  Nullable<std::string> pharmacode(change.pharmacode.value_or(std::nullopt));
  connection_.sql() << "UPDATE businesses SET name = COALESCE(:name, name), address = COALESCE(:address, address),"
                       " pharmacode = CASE WHEN :touch = 1 THEN :code ELSE pharmacode END,"
                       " logo = COALESCE(:logo, logo), modified_by = :by, modified_at = :at WHERE id = :id",
      soci::use(name.value, name.indicator), soci::use(address.value, address.indicator), soci::use(touchPharmacode),
      soci::use(pharmacode.value, pharmacode.indicator), soci::use(logo.value, logo.indicator), soci::use(changedBy),
      soci::use(now_), soci::use(businessId);
}

// Expects a finished hash, not a password. It updates modified_at but leaves modified_by as it
// was.
void AccountStore::setPasswordHash(Id userId, const std::string& passwordHash) {
  connection_.sql() << "UPDATE users SET password_hash = :hash, modified_at = :at WHERE id = :id",
      soci::use(passwordHash), soci::use(now_), soci::use(userId);
}

// An unknown id gives nullopt.
std::optional<BusinessRow> AccountStore::business(Id businessId) {
  soci::row row;
  connection_.sql() << "SELECT " + businessColumns("b") + " FROM businesses b WHERE b.id = :id", soci::use(businessId),
      soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  return readBusiness(reader);
}

std::optional<BranchRow> AccountStore::branch(Id branchId) {
  soci::row row;
  connection_.sql() << "SELECT " + branchColumns("br") + " FROM branches br WHERE br.id = :id", soci::use(branchId),
      soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  return readBranch(reader);
}

// The main branch comes first because is_main is 1 for it and sorts descending; the others follow
// by id. A business without branches gives an empty list.
std::vector<BranchRow> AccountStore::branchesOf(Id businessId) {
  std::vector<BranchRow> branches;
  soci::rowset<soci::row> rows = (connection_.sql().prepare << "SELECT " + branchColumns("br") +
                                                                   " FROM branches br WHERE br.business_id = :id"
                                                                   " ORDER BY br.is_main DESC, br.id",
                                  soci::use(businessId));
  for (const auto& row : rows) {
    RowReader reader(row);
    branches.push_back(readBranch(reader));
  }
  return branches;
}

// Ordering by role id keeps the list the same from call to call. A user without roles gives an
// empty list.
std::vector<std::string> AccountStore::rolesOf(Id userId) {
  std::vector<std::string> roles;
  soci::rowset<std::string> rows = (connection_.sql().prepare << "SELECT r.name FROM user_roles ur"
                                                                 " JOIN roles r ON r.id = ur.role_id"
                                                                 " WHERE ur.user_id = :id ORDER BY r.id",
                                    soci::use(userId));
  for (const auto& role : rows) roles.push_back(role);
  return roles;
}

}  // namespace selvarinex::server
