/*
 * Converts staff members between the backend's JSON and the Staff struct. Reading goes through
 * fromJson for single members and lists alike, and an exception from one element ends the whole
 * list. Writing has two forms: the create body insists on a branch, while the edit body leaves out
 * what should stay unchanged.
 */
#include "configuration/src/staff/staff_data.h"

namespace {
// A request names the branch by its id alone.
Json branchRef(const Branch& branch) { return Json{{"id", branch.id}}; }
}  // namespace

Staff Staff::fromJson(const Json& json) {
  expectObject(json);
  Staff staff;
  staff.id = requireInt(json, "id");
  staff.email = requireText(json, "email");
  staff.firstName = requireText(json, "firstName");
  staff.lastName = requireText(json, "lastName");
  staff.phone = requireText(json, "phone");
  const auto roles = json.find("roles");
  // Checked before getRoles so that the error names the "roles" key and carries the value found,
  // or null when the key is absent.
  if (roles == json.end() || !roles->is_array())
    throw JsonTypeError("roles", "array of objects", roles == json.end() ? nullptr : &*roles);
  staff.roles = getRoles(*roles);
  staff.staffType = readText(json, "staffType").value_or(QString());
  if (const auto branch = readObject(json, "branch")) staff.branch = Branch::fromJson(*branch);
  return staff;
}

QList<Staff> Staff::fromApi(const Json& array) {
  QList<Staff> staff;
  staff.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) staff.push_back(fromJson(element));
  return staff;
}

QList<Staff> Staff::listFromAnswer(const QByteArray& answer) {
  return mapJsonArrayText(answer, [](const Json& element) { return fromJson(element); });
}

Json Staff::createBody() const {
  // This must come before the body is built, because dereferencing an empty optional is undefined.
  if (!branch) throw IncompleteStaffError("A staff member needs a branch");
  return Json{{"email", email},
              {"password", password},
              {"phone", phone},
              {"first_name", firstName},
              {"last_name", lastName},
              {"roles", roleIdsJson(roles)},
              {"branch", branchRef(*branch)}};
}

Json Staff::updateBody() const {
  Json body = Json::object();
  body["email"] = email;
  // A password field that was typed in and then cleared holds "", which is treated like no
  // password.
  if (password && !password->isEmpty()) body["password"] = *password;
  body["phone"] = phone;
  body["first_name"] = firstName;
  body["last_name"] = lastName;
  body["roles"] = roleIdsJson(roles);
  if (branch) body["branch"] = branchRef(*branch);
  return body;
}
