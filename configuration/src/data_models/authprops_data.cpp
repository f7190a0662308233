/*
 * Converts the parts of a signed-in session, the remote application properties and the sign-up
 * form to or from JSON. A user has two sources: a backend answer, read by fromMap with the typed
 * password passed in, and the stored text, which toString writes and fromString reads. AuthData
 * only joins the parts.
 */
#include "configuration/src/data_models/authprops_data.h"

#include "configuration/src/json_write.h"

SelvarinexUser SelvarinexUser::fromMap(const Json& json, const std::optional<QString>& password) {
  expectObject(json);
  SelvarinexUser u;
  const auto userId = readInt(json, "user_id");
  // "userId" is looked up only when "user_id" gave nothing, so an object lacking both fails on
  // "userId".
  u.userId = userId ? *userId : requireInt(json, "userId");
  u.email = requireText(json, "email");
  // With a password passed in, the JSON need not contain one. fromString passes none, so stored
  // text must have the key.
  u.password = password ? *password : requireText(json, "password");
  u.firstName = requireText(json, "first_name");
  u.lastName = requireText(json, "last_name");
  u.phone = requireText(json, "phone");
  u.mailVerified = readBool(json, "mail_verified");
  // The stored form spells this key "notification_id"; read both so it survives a restart.
  u.notificationId = readText(json, "notificationId");
  // "notificationId" wins when both spellings hold a text.
  if (!u.notificationId) u.notificationId = readText(json, "notification_id");
  return u;
}

SelvarinexUser SelvarinexUser::fromString(const QString& text) { return fromMap(parseJson(text)); }

// fromMap must be able to read this form back: every key it requires, "password" included, has to
// stay here under the same spelling.
Json SelvarinexUser::toJson() const {
  return Json{{"user_id", userId},       {"email", email},         {"password", password},
              {"first_name", firstName}, {"last_name", lastName},  {"phone", phone},
              {"mail_verified", mailVerified}, {"notification_id", notificationId}};
}

QString SelvarinexUser::toString() const { return jsonText(toJson()); }

UserSettings UserSettings::fromJson(const Json& json) {
  expectObject(json);
  UserSettings s;
  s.roles = readTextList(json, "roles");
  s.userType = readText(json, "user_type");
  s.status = readText(json, "status");
  s.notifications = readBool(json, "notifications");
  s.notificationId = readText(json, "notificationId");
  s.mailVerified = readBool(json, "mail_verified");
  s.phoneVerified = readBool(json, "phone_verified");
  return s;
}

Json UserSettings::toJson() const {
  return Json{{"roles", roles},
              {"user_type", userType},
              {"status", status},
              {"notifications", notifications},
              {"notificationId", notificationId},
              {"mail_verified", mailVerified},
              {"phone_verified", phoneVerified}};
}

AuthToken AuthToken::fromJson(const Json& json) {
  expectObject(json);
  readInt(json, "token_expiry");
  return AuthToken{requireText(json, "accessToken")};
}

AppProperties AppProperties::fromJson(const Json& json) {
  expectObject(json);
  // The values are matched to members by position. The four versions have the same type, so a
  // swapped pair would still compile; keep the declaration order.
  return AppProperties{readInt(json, "id"), readText(json, "android_version"), readText(json, "ios_version"),
                       readText(json, "min_android_version"), readText(json, "min_ios_version")};
}

Json AppProperties::toJson() const {
  return Json{{"id", id},
              {"android_version", androidVersion},
              {"ios_version", iosVersion},
              {"min_android_version", minAndroidVersion},
              {"min_ios_version", minIosVersion}};
}

std::optional<AppProperties> appPropertiesFromApi(const Json& answer) {
  const auto properties = readObject(answer, "appProperties");
  if (!properties) return std::nullopt;
  return AppProperties::fromJson(*properties);
}

// Also filled by position; the user, settings and token are copied and this session stays as it
// was.
AuthData AuthData::copyWith(const Branch& newBranch) const { return AuthData{user, userSettings, newBranch, tokenData}; }

// The sign-up form spells "userType" in camel case, while UserSettings reads "user_type"; the two
// keys are not interchangeable.
Json RegisterProps::toJson() const {
  return Json{{"first_name", firstName}, {"last_name", lastName}, {"email", email},
              {"password", password},    {"phone", phone},        {"userType", userType},
              {"country", country},      {"business_name", businessName}, {"business_address", businessAddress}};
}
