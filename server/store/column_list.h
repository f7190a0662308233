#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "server/store/row_reader.h"
#include "server/store/account_rows.h"  // Audit

namespace selvarinex::server {

// "a.x, a.y, ..." for a SELECT list; every area's column lists are built with it.
std::string prefixed(std::string_view alias, std::initializer_list<std::string_view> columns);

// The four audit columns every table ends with, their fields (for RowReader or TypedColumns) and
// their reader.
std::string auditColumns(std::string_view alias);
template <typename Columns>
void auditFields(Columns& columns, Audit& audit) {
  columns.optionalInteger(audit.createdBy);
  columns.integer(audit.createdAt);
  columns.optionalInteger(audit.modifiedBy);
  columns.integer(audit.modifiedAt);
}
Audit readAudit(RowReader& reader);

}  // namespace selvarinex::server
