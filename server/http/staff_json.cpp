/*
 * Writes staff members as JSON in two ways: staffJson builds a document for one member, and
 * staffListAnswer writes a whole list straight into a string. Both give the same keys in the same
 * order, so a field added to or renamed in one needs the same change in the other, and likewise
 * for the role fields in roleJson. The branch comes from branchJson in both.
 */
#include "server/http/staff_json.h"

#include <map>

#include "server/http/account_json.h"
#include "server/http/answer_json.h"
#include "server/http/json_stream.h"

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
  // ordered_json keeps keys in the order they are first assigned, so the order of these lines is
  // the order in the answer.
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

std::string staffListAnswer(const std::vector<StaffMember> &members,
                            const BusinessRow &business) {
  // Each branch is turned into text once and reused by id: 300 members in 4 branches call
  // branchJson 4 times. This relies on members with the same branch id carrying the same branch
  // data.
  std::map<Id, std::string> branches;
  std::string body;
  // Reserves an estimated 2000 bytes a member plus 2 for the brackets, so 50 members reserve
  // 100002. It only saves regrowth; a longer answer still fits.
  body.reserve(members.size() * 2000 + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto &member : members) {
    auto branch = branches.find(member.branch.id);
    if (branch == branches.end())
      branch = branches
                   .emplace(member.branch.id,
                            dumpedJson(branchJson(member.branch, &business)))
                   .first;
    out.beginObject();
    out.key("id").integer(member.user.id);
    out.key("email").text(member.user.email);
    out.key("firstName").text(member.user.firstName);
    out.key("lastName").text(member.user.lastName);
    out.key("phone").text(member.user.phone);
    out.key("roles").beginArray();
    for (const auto &role : member.roles) {
      out.beginObject();
      out.key("id").integer(role.id);
      out.key("name").text(role.name);
      out.key("description").text(role.description);
      out.endObject();
    }
    out.endArray();
    out.key("staffType").text(business.type);
    // The stored branch is already JSON text, so it goes in through raw instead of being written
    // as a string value.
    out.key("branch").raw(branch->second);
    out.endObject();
  }
  out.endArray();
  return body;
}

} // namespace selvarinex::server
