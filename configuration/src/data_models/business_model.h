#pragma once
// The business and its branches as the backend describes them; the current branch (with its business)
// is part of the session and of the local store.

#include "configuration/src/json_read.h"

#include <QString>

#include <optional>

struct Business {
  Json createdBy, createdDate, lastModifiedBy, lastModifiedDate;  // kept as received
  qint64 id = 0;
  std::optional<QString> name;
  std::optional<QString> address;
  std::optional<QString> country;
  Json pharmacode;
  Json status;
  std::optional<QString> type;  // "PHARMACY" for pharmacies, otherwise a supplier type
  std::optional<double> latitude;
  std::optional<double> longitude;
  Json test;
  std::optional<QString> currency;
  Json businessWebsite;
  std::optional<QString> businessLogo;  // address of the logo picture
  Json businessCoverPhoto;
  Json socials;

  static Business fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const Business&) const = default;
};

struct Branch {
  Json createdBy, createdDate, lastModifiedBy, lastModifiedDate;
  qint64 id = 0;
  std::optional<QString> name;
  std::optional<QString> address;
  std::optional<Business> business;
  std::optional<bool> main;  // the business's main branch
  std::optional<double> latitude;
  std::optional<double> longitude;

  // Coordinates arrive as texts holding a decimal number (or as numbers) and are kept as numbers.
  static Branch fromJson(const Json& json);
  // The branch nested under "branch" in a sign-in answer.
  static Branch fromApiJson(const Json& answer);
  Json toJson() const;
  bool operator==(const Branch&) const = default;
};
