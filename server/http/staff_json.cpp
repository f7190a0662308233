#include "server/http/staff_json.h"

#include "server/http/account_json.h"

namespace selvarinex::server {

using Json = nlohmann::ordered_json;

Json roleJson(const RoleRow &role) {
  return Json{
      {"id", role.id}, {"name", role.name}, {"description", role.description}};
}

Json staffJson(const StaffMember &member, const BusinessRow &business) {
  Json roles = Json::array();
  for (const auto &role : member.roles)
    roles.push_back(roleJson(role));
  Json json = Json::object();
  json["id"] = member.user.id;
  json["email"] = member.user.email;
  json["firstName"] = member.user.firstName;
  json["lastName"] = member.user.lastName;
  json["phone"] = member.user.phone;
  json["roles"] = std::move(roles);
  json["staffType"] = business.type;
  json["branch"] = branchJson(member.branch, &business);
  return json;
}

} // namespace selvarinex::server
