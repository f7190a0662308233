/*
 * Declares the plain structs and the class through which accounts are written and read over one
 * borrowed connection. Ids tie the creation calls together: createBranch takes a business id, and
 * createUser takes both a business id and a branch id. createBusiness may run without a creator,
 * and setBusinessCreator can name one once that user exists.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/store/account_rows.h"
#include "server/store/database.h"

namespace selvarinex::server {

struct NewBusiness {
  std::string name;
  std::string type;
  std::optional<std::string> address;
  std::string country;
  std::string currency;
  std::string timeZone;
  int utcOffsetMinutes = 0;
  std::optional<double> latitude;
  std::optional<double> longitude;
  bool test = false;
};

struct NewBranch {
  std::string name;
  std::optional<std::string> address;
  bool main = false;
  std::optional<double> latitude;
  std::optional<double> longitude;
};

struct NewUser {
  std::string email;
  std::string passwordHash;
  std::string firstName;
  std::string lastName;
  std::string phone;
  bool owner = false;
  std::vector<std::string> roles;
};

struct Credentials {
  Id userId = 0;
  std::string passwordHash;
  std::string status;
};

struct ProfileChange {
  std::optional<std::string> firstName;
  std::optional<std::string> lastName;
  std::optional<std::string> phone;
};

struct BusinessChange {
  std::optional<std::string> name;
  std::optional<std::string> address;
  // The outer optional says whether the field is part of the change, the inner one what it
  // becomes. Assigning std::nullopt directly empties the outer layer, so clearing needs an outer
  // optional that holds an empty inner one.
  std::optional<std::optional<std::string>> pharmacode;  // set to a text or cleared
  std::optional<std::string> logo;
};

// Unique key of an address: case does not tell two accounts apart.
std::string emailKey(const std::string& email);

// Users, businesses, branches and roles. E-mail addresses are matched without regard to case.
class AccountStore {
 public:
  // The time is fixed here, so a store kept for long goes on with the moment it was built.
  AccountStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  bool emailTaken(const std::string& email);
  std::optional<Credentials> credentials(const std::string& email);
  std::optional<Account> account(Id userId);

  // Callers run these inside one transaction so a half-made business never shows.
  Id createBusiness(const NewBusiness& business, std::optional<Id> createdBy);
  Id createBranch(Id businessId, const NewBranch& branch, std::optional<Id> createdBy);
  Id createUser(Id businessId, Id branchId, const NewUser& user, std::optional<Id> createdBy);
  void setBusinessCreator(Id businessId, Id userId);

  void changeProfile(Id userId, const ProfileChange& change);
  void changeBusiness(Id businessId, const BusinessChange& change, Id changedBy);
  void setPasswordHash(Id userId, const std::string& passwordHash);

  std::optional<BusinessRow> business(Id businessId);
  std::optional<BranchRow> branch(Id branchId);
  std::vector<BranchRow> branchesOf(Id businessId);
  std::vector<std::string> rolesOf(Id userId);

 private:
  // Borrowed, not owned: the connection must outlive the store.
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
