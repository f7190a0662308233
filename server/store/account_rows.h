#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"

namespace selvarinex::server {

// Who changed a row and when (epoch ms); answered as the records' audit keys.
struct Audit {
  std::optional<Id> createdBy;
  long long createdAt = 0;
  std::optional<Id> modifiedBy;
  long long modifiedAt = 0;
};

struct BusinessRow {
  Id id = 0;
  std::string name;
  std::string type;  // "PHARMACY", "DISTRIBUTOR" or "MANUFACTURER"
  std::optional<std::string> address;
  std::optional<std::string> country;
  std::optional<std::string> currency;
  std::optional<std::string> pharmacode;
  std::string status;
  std::optional<double> latitude;
  std::optional<double> longitude;
  bool test = false;
  std::optional<std::string> website;
  std::optional<std::string> logo;
  std::string timeZone;
  int utcOffsetMinutes = 0;
  Audit audit;
};

struct BranchRow {
  Id id = 0;
  Id businessId = 0;
  std::string name;
  std::optional<std::string> address;
  bool main = false;
  std::optional<double> latitude;
  std::optional<double> longitude;
  Audit audit;
};

struct UserRow {
  Id id = 0;
  Id businessId = 0;
  Id branchId = 0;
  std::string email;
  std::string firstName;
  std::string lastName;
  std::string phone;
  bool owner = false;
  std::string status;
  bool mailVerified = false;
  bool phoneVerified = false;
  bool notifications = true;
  std::optional<std::string> notificationId;
  Audit audit;
};

// Everything the sign-in answer describes: the user, the roles, the user's branch and its business.
struct Account {
  UserRow user;
  std::vector<std::string> roles;
  BranchRow branch;
  BusinessRow business;
};

}  // namespace selvarinex::server
