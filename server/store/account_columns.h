#pragma once

#include <string>
#include <string_view>

#include "server/store/account_rows.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

// Column lists and their readers, for any query that returns businesses, branches or users
// (the staff list answers branches too). `alias` is the table alias in the query.
std::string businessColumns(std::string_view alias);
std::string branchColumns(std::string_view alias);
std::string userColumns(std::string_view alias);

BusinessRow readBusiness(RowReader& reader);
BranchRow readBranch(RowReader& reader);
UserRow readUser(RowReader& reader);

}  // namespace selvarinex::server
