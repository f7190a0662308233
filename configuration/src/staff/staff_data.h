#pragma once
// A staff member of the business: their own sign-in, the branch they work in
// and the roles that decide which areas they may use. Read from the backend's
// staff list (camel-case keys) and written back as the bodies of the create and
// edit requests (snake-case keys), both as the backend has them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "configuration/src/data_models/business_model.h"
#include "configuration/src/json_read.h"
#include "configuration/src/staff/staff_role.h"

// A staff member that cannot be sent as it stands (a new member without a
// branch).
class IncompleteStaffError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct Staff {
  qint64 id = 0;
  QString email;
  QString firstName;
  QString lastName;
  QString phone;
  RoleList roles;                   // in the order granted
  QString staffType;                // "" when the backend sends none
  std::optional<QString> password;  // only ever typed, never read from the backend
  std::optional<Branch> branch;

  // Every key but "staffType" and "branch" is required; "roles" must be an
  // array of objects.
  static Staff fromJson(const Json& json);
  // One member per element, in order; one that does not convert fails the whole
  // list.
  static QList<Staff> fromApi(const Json& array);
  // The same from the answer's text, converted while it is read.
  static QList<Staff> listFromAnswer(const QByteArray& answer);

  // The body that creates this member. Throws IncompleteStaffError without a
  // branch: the backend needs one, so nothing is sent.
  Json createBody() const;
  // The body that edits this member: "password" only when one was typed (an
  // empty one keeps the old password), "branch" only when there is one (none
  // keeps the branch).
  Json updateBody() const;
};
