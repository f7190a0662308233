/*
 * Reads, compares and edits lists of roles held as raw JSON objects. Sameness has three meanings
 * here: equal contents, equal "id" or equal "name", and the function chosen decides which one
 * applies.
 */
#include "configuration/src/staff/staff_role.h"

#include <algorithm>

RoleList getRoles(const Json& array) {
  RoleList roles;
  roles.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) roles.push_back(expectObject(element));
  return roles;
}

Json roleId(const Json& role) { return readAny(expectObject(role), "id"); }

QString roleName(const Json& role) { return requireText(expectObject(role), "name"); }

QStringList roleNames(const RoleList& roles) {
  QStringList names;
  names.reserve(roles.size());
  for (const Json& role : roles) {
    const Json name = readAny(role, "name");
    // An unreadable name still adds an entry, so that names and roles keep matching positions.
    names.push_back(name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString());
  }
  return names;
}

Json roleIdsJson(const RoleList& roles) {
  Json ids = Json::array();
  for (const Json& role : roles) ids.push_back(Json{{"id", roleId(role)}});
  return ids;
}

bool holdsRole(const RoleList& roles, const Json& role) { return roles.contains(role); }

// With {"id": 3, "name": "A"} held, asking for {"id": 3, "name": "B"} gives true here but false in
// holdsRole.
bool holdsRoleWithId(const RoleList& roles, const Json& role) {
  const Json id = roleId(role);
  return std::any_of(roles.cbegin(), roles.cend(), [&](const Json& held) { return roleId(held) == id; });
}

RoleList withRole(RoleList roles, const Json& role) {
  if (!roles.contains(role)) roles.push_back(role);
  return roles;
}

RoleList withoutRole(RoleList roles, const Json& role) {
  // Every equal copy goes, not just the first.
  roles.removeAll(role);
  return roles;
}

RoleList withoutRolesNamed(RoleList roles, const Json& role) {
  const Json name = readAny(expectObject(role), "name");
  // A role without a name reads as null, so passing one removes all the nameless roles.
  roles.removeIf([&](const Json& held) { return readAny(held, "name") == name; });
  return roles;
}
