#pragma once
// What a sign-in answer converts into; `AuthData` is made of all but the application properties.

#include "configuration/src/data_models/authprops_data.h"
#include "configuration/src/data_models/business_model.h"

#include <optional>

struct LoginResult {
  std::optional<AppProperties> appProperties;
  Branch branch;
  AuthToken tokenData;
  SelvarinexUser user;
  UserSettings userSettings;

  AuthData authData() const { return AuthData{user, userSettings, branch, tokenData}; }
};
