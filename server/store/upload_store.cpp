/*
 * Keeps a row in the uploads table for a recorded picture, tying its file name to the business and
 * user behind it, and looks the business up again by name.
 */
#include "server/store/upload_store.h"

namespace selvarinex::server {

void UploadStore::record(const NewUpload& upload) {
  connection_.sql() << "INSERT INTO uploads (name, business_id, user_id, content_type, byte_count, created_at)"
                       " VALUES (:name, :business, :user, :type, :bytes, :at)",
      soci::use(upload.name), soci::use(upload.businessId), soci::use(upload.userId), soci::use(upload.contentType),
      soci::use(upload.byteCount), soci::use(now_);
}

std::optional<Id> UploadStore::businessOf(const std::string& name) {
  Id businessId = 0;
  connection_.sql() << "SELECT business_id FROM uploads WHERE name = :name", soci::use(name), soci::into(businessId);
  // Without a matching row businessId is still 0, so got_data() decides.
  if (!connection_.sql().got_data()) return std::nullopt;
  return businessId;
}

}  // namespace selvarinex::server
