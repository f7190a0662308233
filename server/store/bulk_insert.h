#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "server/store/database.h"

namespace selvarinex::server {

// One value of a row to insert: NULL, an integer, a real or a text.
using BulkValue = std::variant<std::nullptr_t, long long, double, std::string>;
using BulkRow = std::vector<BulkValue>;

// Inserts many rows with few statements: multi-row VALUES lists, every value bound (nothing is
// spliced into the SQL but the table and column names, which come from our code). For demo data
// and imports, where a statement per row would cost a round trip per row on PostgreSQL. Rows are
// inserted in the order given.
void bulkInsert(Connection& connection, const std::string& table, const std::vector<std::string>& columns,
                const std::vector<BulkRow>& rows);

}  // namespace selvarinex::server
