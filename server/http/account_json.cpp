/*
 * Builds the account answers as JSON from stored rows. The sign-in answer nests the branch, which
 * in turn nests its business, so these builders call one another. Keys appear in the order they
 * are set, because ordered_json keeps insertion order. Fields without a value are sent as null, so
 * the key is still there.
 */
#include "server/http/account_json.h"

#include <charconv>

#include "server/http/answer_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// Shortest text that reads back to the same number: -1.2864, not -1.286400.
Json coordinateText(const std::optional<double>& value) {
  if (!value) return nullptr;
  char buffer[32];
  // to_chars writes no terminating NUL, so the text must end at result.ptr. The shortest form of a
  // double takes at most 24 characters, which fits the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
  return std::string(buffer, result.ptr);
}
}  // namespace

Json businessJson(const BusinessRow& business) {
  Json json = Json::object();
  // Called first, so the audit fields lead the object.
  putAudit(json, business.audit);
  json["id"] = business.id;
  json["name"] = business.name;
  json["address"] = orNull(business.address);
  json["country"] = orNull(business.country);
  json["pharmacode"] = orNull(business.pharmacode);
  json["status"] = business.status;
  json["type"] = business.type;
  json["latitude"] = orNull(business.latitude);
  json["longitude"] = orNull(business.longitude);
  json["test"] = business.test;
  json["currency"] = orNull(business.currency);
  json["business_website"] = orNull(business.website);
  json["business_logo"] = orNull(business.logo);
  // The cover photo and the socials are not read from the row; both keys are sent with a fixed
  // null.
  json["business_cover_photo"] = nullptr;
  json["socials"] = nullptr;
  json["time_zone"] = business.timeZone;
  return json;
}

Json branchJson(const BranchRow& branch, const BusinessRow* business) {
  Json json = Json::object();
  putAudit(json, branch.audit);
  json["id"] = branch.id;
  json["name"] = branch.name;
  json["address"] = orNull(branch.address);
  // The null is wrapped in Json because both arms of the conditional need one type. Callers pass
  // no business when they have none to nest.
  json["business"] = business ? businessJson(*business) : Json(nullptr);
  json["main"] = branch.main;
  json["latitude"] = coordinateText(branch.latitude);
  json["longitude"] = coordinateText(branch.longitude);
  return json;
}

Json appPropertiesJson(const ServerOptions& options) {
  // nlohmann reads a braced list of pairs that each start with a string as an object, not an
  // array. Android and iOS get the same versions from the options.
  return Json{{"id", 1},
              {"android_version", options.appVersion},
              {"ios_version", options.appVersion},
              {"min_android_version", options.minAppVersion},
              {"min_ios_version", options.minAppVersion}};
}

Json signInAnswer(const Account& account, const std::string& accessToken, long long tokenExpiryMs,
                  const ServerOptions& options) {
  // A reference into the account, which outlives this call, so the row is not copied.
  const UserRow& user = account.user;
  Json json = Json::object();
  json["user_id"] = user.id;
  json["email"] = user.email;
  json["first_name"] = user.firstName;
  json["last_name"] = user.lastName;
  json["phone"] = user.phone;
  json["mail_verified"] = user.mailVerified;
  json["notificationId"] = orNull(user.notificationId);
  json["roles"] = account.roles;
  // The account type chosen at registration, which is the business's type.
  json["user_type"] = account.business.type;
  json["status"] = user.status;
  json["notifications"] = user.notifications;
  json["phone_verified"] = user.phoneVerified;
  // The account holds its business by value or reference, so the nested business is not null here.
  json["branch"] = branchJson(account.branch, &account.business);
  json["accessToken"] = accessToken;
  json["token_expiry"] = tokenExpiryMs;
  json["appProperties"] = appPropertiesJson(options);
  return json;
}

}  // namespace selvarinex::server
