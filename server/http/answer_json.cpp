/*
 * Writes the audit keys into a JSON tree or onto a stream; the two writers must keep the same keys
 * in the same order.
 */
#include "server/http/answer_json.h"

namespace selvarinex::server {

void putAudit(nlohmann::ordered_json& json, const Audit& audit) {
  json["createdBy"] = orNull(audit.createdBy);
  json["createdDate"] = audit.createdAt;
  json["lastModifiedBy"] = orNull(audit.modifiedBy);
  json["lastModifiedDate"] = audit.modifiedAt;
}

void writeAudit(JsonStream& out, const Audit& audit) {
  out.key("createdBy").orNull(audit.createdBy);
  out.key("createdDate").integer(audit.createdAt);
  out.key("lastModifiedBy").orNull(audit.modifiedBy);
  out.key("lastModifiedDate").integer(audit.modifiedAt);
}

std::string dumpedJson(const nlohmann::ordered_json& json) {
  // The default handler throws on invalid UTF-8, so one bad byte in a stored text would fail the
  // whole answer.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace selvarinex::server
