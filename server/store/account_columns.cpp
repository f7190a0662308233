/*
 * Pairs the column lists that queries select for businesses, branches and users with the readers
 * that turn those columns into row structs. The pairing is by position, so a column added to a
 * list needs a read at the same place in its reader. As a reader consumes just its own columns, a
 * query can join several lists and read them with one RowReader in the same order.
 */
#include "server/store/account_columns.h"

#include "server/store/column_list.h"

namespace selvarinex::server {

namespace {
// Audit columns go last, which is why the readers end with readAudit.
std::string withAudit(std::string_view alias, std::initializer_list<std::string_view> columns) {
  return prefixed(alias, columns) + ", " + auditColumns(alias);
}
}  // namespace

std::string businessColumns(std::string_view alias) {
  return withAudit(alias, {"id", "name", "type", "address", "country", "currency", "pharmacode", "status", "latitude",
                           "longitude", "is_test", "website", "logo", "time_zone", "utc_offset_minutes"});
}

std::string branchColumns(std::string_view alias) {
  return withAudit(alias, {"id", "business_id", "name", "address", "is_main", "latitude", "longitude"});
}

std::string userColumns(std::string_view alias) {
  return withAudit(alias, {"id", "business_id", "branch_id", "email", "first_name", "last_name", "phone", "is_owner",
                           "status", "mail_verified", "phone_verified", "notifications", "notification_id"});
}

// Columns that may be NULL go through the optional reads. Swapping two reads of the same kind,
// such as latitude and longitude, raises no error but mixes up the values.
BusinessRow readBusiness(RowReader& reader) {
  BusinessRow row;
  row.id = reader.integer();
  row.name = reader.text();
  row.type = reader.text();
  row.address = reader.optionalText();
  row.country = reader.optionalText();
  row.currency = reader.optionalText();
  row.pharmacode = reader.optionalText();
  row.status = reader.text();
  row.latitude = reader.optionalReal();
  row.longitude = reader.optionalReal();
  row.test = reader.flag();
  row.website = reader.optionalText();
  row.logo = reader.optionalText();
  row.timeZone = reader.text();
  row.utcOffsetMinutes = static_cast<int>(reader.integer());
  row.audit = readAudit(reader);
  return row;
}

// Takes seven columns and then the audit ones, leaving the reader at whatever list follows in the
// query.
BranchRow readBranch(RowReader& reader) {
  BranchRow row;
  row.id = reader.integer();
  row.businessId = reader.integer();
  row.name = reader.text();
  row.address = reader.optionalText();
  row.main = reader.flag();
  row.latitude = reader.optionalReal();
  row.longitude = reader.optionalReal();
  row.audit = readAudit(reader);
  return row;
}

UserRow readUser(RowReader& reader) {
  UserRow row;
  row.id = reader.integer();
  row.businessId = reader.integer();
  row.branchId = reader.integer();
  row.email = reader.text();
  row.firstName = reader.text();
  row.lastName = reader.text();
  row.phone = reader.text();
  row.owner = reader.flag();
  row.status = reader.text();
  row.mailVerified = reader.flag();
  row.phoneVerified = reader.flag();
  row.notifications = reader.flag();
  row.notificationId = reader.optionalText();
  row.audit = readAudit(reader);
  return row;
}

}  // namespace selvarinex::server
