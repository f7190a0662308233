#pragma once
// Who is signed in: the user, the user's rights, the access token, the remote application properties,
// the session record joining them, and the sign-up form.

#include "configuration/src/data_models/business_model.h"
#include "configuration/src/json_read.h"

#include <QString>
#include <QStringList>

#include <optional>

struct SelvarinexUser {
  qint64 userId = 0;
  QString email;
  QString password;  // the password the user typed, never one from the backend
  QString firstName;
  QString lastName;
  QString phone;
  std::optional<bool> mailVerified;
  std::optional<QString> notificationId;

  // "user_id", or "userId" when that is missing or null. A given password wins over "password".
  static SelvarinexUser fromMap(const Json& json, const std::optional<QString>& password = std::nullopt);
  static SelvarinexUser fromString(const QString& text);
  // Stored form: "user_id", "email", "password", "first_name", "last_name", "phone", "mail_verified",
  // "notification_id", in that order.
  Json toJson() const;
  QString toString() const;
  bool operator==(const SelvarinexUser&) const = default;
};

struct UserSettings {
  QStringList roles;  // role names such as "ALL", "MANAGE", "POS"
  std::optional<QString> userType;
  std::optional<QString> status;
  std::optional<bool> notifications;
  std::optional<QString> notificationId;
  std::optional<bool> mailVerified;
  std::optional<bool> phoneVerified;

  static UserSettings fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const UserSettings&) const = default;
};

struct AuthToken {
  QString accessToken;

  // "token_expiry" must be an integer when present; it is checked, not kept.
  static AuthToken fromJson(const Json& json);
  bool operator==(const AuthToken&) const = default;
};

struct AppProperties {
  std::optional<qint64> id;
  std::optional<QString> androidVersion;
  std::optional<QString> iosVersion;
  std::optional<QString> minAndroidVersion;
  std::optional<QString> minIosVersion;

  static AppProperties fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const AppProperties&) const = default;
};

// The nested "appProperties" of an answer, none when it is missing or null.
std::optional<AppProperties> appPropertiesFromApi(const Json& answer);

// The signed-in session; every business service takes its token and current branch from here.
struct AuthData {
  SelvarinexUser user;
  UserSettings userSettings;
  Branch branch;
  AuthToken tokenData;

  // The same session in another branch.
  AuthData copyWith(const Branch& newBranch) const;
  bool operator==(const AuthData&) const = default;
};

// The sign-up form.
struct RegisterProps {
  QString firstName, lastName, email, phone, businessName, businessAddress, userType, country, password;

  // "first_name", "last_name", "email", "password", "phone", "userType", "country", "business_name",
  // "business_address", in that order.
  Json toJson() const;
};
