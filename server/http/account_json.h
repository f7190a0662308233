#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "server/app/server_options.h"
#include "server/store/account_rows.h"

namespace selvarinex::server {

// The account records as the application reads them. Branch coordinates travel as JSON strings
// holding the decimal number, business coordinates as JSON numbers; instants as epoch ms.
nlohmann::ordered_json businessJson(const BusinessRow& business);
nlohmann::ordered_json branchJson(const BranchRow& branch, const BusinessRow* business);
nlohmann::ordered_json appPropertiesJson(const ServerOptions& options);

// The sign-in and sign-up answer: the user's fields and settings at the top level, the user's branch
// with its business, the access token with its expiry, and the application properties.
nlohmann::ordered_json signInAnswer(const Account& account, const std::string& accessToken, long long tokenExpiryMs,
                                    const ServerOptions& options);

}  // namespace selvarinex::server
