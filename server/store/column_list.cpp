/*
 * Builds alias-qualified SELECT lists and reads the audit columns back by position.
 */
#include "server/store/column_list.h"

namespace selvarinex::server {

std::string prefixed(std::string_view alias, std::initializer_list<std::string_view> columns) {
  std::string list;
  for (const auto column : columns) {
    // The separator goes before all but the first, so "p" with id and name gives "p.id, p.name".
    if (!list.empty()) list += ", ";
    list.append(alias).append(".").append(column);
  }
  return list;
}

std::string auditColumns(std::string_view alias) {
  return prefixed(alias, {"created_by", "created_at", "modified_by", "modified_at"});
}

Audit readAudit(RowReader& reader) {
  Audit audit;
  // Takes the columns in the order auditColumns lists them.
  auditFields(reader, audit);
  return audit;
}

}  // namespace selvarinex::server
