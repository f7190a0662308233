#include "server/http/answer_json.h"

namespace selvarinex::server {

void putAudit(nlohmann::ordered_json& json, const Audit& audit) {
  json["createdBy"] = orNull(audit.createdBy);
  json["createdDate"] = audit.createdAt;
  json["lastModifiedBy"] = orNull(audit.modifiedBy);
  json["lastModifiedDate"] = audit.modifiedAt;
}

}  // namespace selvarinex::server
