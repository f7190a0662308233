#pragma once
// The roles that can be granted to a staff member, as the backend sends them:
// JSON objects kept as received. Only two keys matter to the application: "id"
// (sent, and compared) and "name" (shown). A role list is kept in the order the
// roles were granted or listed; a list read from the backend keeps every
// element, even two that look alike.

#include <QList>
#include <QString>
#include <QStringList>

#include "configuration/src/json_read.h"

using RoleList = QList<Json>;

// Every element of the array in order; each must be an object, or the whole
// list fails.
RoleList getRoles(const Json& array);

// The role's "id" as received (null when it has none).
Json roleId(const Json& role);
// The role's "name"; a role without a text name cannot be shown and throws
// JsonTypeError.
QString roleName(const Json& role);
// The names of the roles, in list order ("" for a role whose name is not a
// text).
QStringList roleNames(const RoleList& roles);

// The roles as a request carries them: one object per role holding only its
// "id", in list order.
Json roleIdsJson(const RoleList& roles);

// For the choosers of the staff screens.
// True when the list holds this very role (same contents).
bool holdsRole(const RoleList& roles, const Json& role);
// True when the list holds a role with the same "id" (the member's own roles
// against the catalogue).
bool holdsRoleWithId(const RoleList& roles, const Json& role);
// The role appended unless the list already holds it.
RoleList withRole(RoleList roles, const Json& role);
// The list without this very role.
RoleList withoutRole(RoleList roles, const Json& role);
// The list without any role named like this one (a member's copy and the
// catalogue's may differ in their other keys, but not in the name shown on the
// chip).
RoleList withoutRolesNamed(RoleList roles, const Json& role);
