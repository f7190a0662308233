/*
 * Checks how staff members and their roles travel between the backend's JSON and the staff
 * screens. Reading is strict: a list converts whole or throws JsonTypeError. It expects camelCase
 * keys, while the bodies sent back use snake_case, with roles and branch cut down to their ids.
 * Roles stay JSON objects throughout, so the helpers can match them whole, by id or by name, and
 * the tests cover where these ways differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "configuration/src/staff/staff_data.h"
#include "configuration/src/staff/staff_role.h"

namespace {

const Json kPos = Json::parse(R"({"id": 2, "name": "POS", "description": "Sell at the counter"})");
const Json kStock = Json::parse(R"({"id": 3, "name": "STOCK", "description": "Manage the stock"})");

// A staff member as the backend lists them; `adjust` edits it.
Json staffJson(const std::function<void(Json&)>& adjust = {}) {
  // STOCK comes before POS although its id is higher, so a conversion that sorted the roles by id
  // would be noticed. The latitude is text here and a number in the record.
  Json staff = Json::parse(R"({
    "id": 17, "email": "wanjiru@uzima.example", "firstName": "Wanjiru", "lastName": "Kamau",
    "phone": "0722000111", "staffType": "PHARMACY",
    "roles": [{"id": 3, "name": "STOCK", "description": "Manage the stock"},
              {"id": 2, "name": "POS", "description": "Sell at the counter"}],
    "branch": {"id": 12, "name": "Westlands", "address": "Ring Road", "latitude": "-1.26",
               "business": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY"}}
  })");
  // Without an edit the function object is empty, and calling it would throw
  // std::bad_function_call.
  if (adjust) adjust(staff);
  return staff;
}

Staff newMember() {
  Staff staff;
  staff.email = "otieno@uzima.example";
  staff.firstName = "Otieno";
  staff.lastName = "Ouma";
  staff.phone = "0733000222";
  staff.password = "kaunta1";
  staff.roles = {kPos, kStock};
  staff.branch = Branch::fromJson(Json{{"id", 12}, {"name", "Westlands"}});
  return staff;
}

TEST(StaffRecord, ReadsTheCamelCaseKeysTheRolesInOrderAndTheBranch) {
  const Staff staff = Staff::fromJson(staffJson());
  EXPECT_EQ(staff.id, 17);
  EXPECT_EQ(staff.email, "wanjiru@uzima.example");
  EXPECT_EQ(staff.firstName, "Wanjiru");
  EXPECT_EQ(staff.lastName, "Kamau");
  EXPECT_EQ(staff.phone, "0722000111");
  EXPECT_EQ(staff.staffType, "PHARMACY");
  EXPECT_EQ(staff.roles, (RoleList{kStock, kPos}));  // kept whole, as received
  EXPECT_FALSE(staff.password.has_value());
  ASSERT_TRUE(staff.branch.has_value());
  EXPECT_EQ(staff.branch->id, 12);
  EXPECT_EQ(staff.branch->latitude, -1.26);
  EXPECT_EQ(staff.branch->business->name, "Uzima Pharmacy");
}

TEST(StaffRecord, OptionalKeysGiveTheirDefaultsAndRequiredOnesFailTheConversion) {
  const Staff bare = Staff::fromJson(staffJson([](Json& s) {
    s.erase("staffType");
    s["branch"] = nullptr;
  }));
  EXPECT_EQ(bare.staffType, "");
  EXPECT_FALSE(bare.branch.has_value());

  struct Case {
    const char* name;
    std::function<void(Json&)> adjust;
    // The key the error must report. A wrong element inside the roles array has no key of its own,
    // so that case expects an empty one.
    std::string key;
  };
  const Case cases[] = {
      {"no roles", [](Json& s) { s.erase("roles"); }, "roles"},
      {"null roles", [](Json& s) { s["roles"] = nullptr; }, "roles"},
      {"a role that is not an object", [](Json& s) { s["roles"].push_back("POS"); }, ""},
      {"snake-case names only",
       [](Json& s) {
         // The value is still there under the other name, so the case fails only because
         // snake_case is not accepted when reading.
         s["first_name"] = s["firstName"];
         s.erase("firstName");
       },
       "firstName"},
      {"no phone", [](Json& s) { s.erase("phone"); }, "phone"},
      {"id as text", [](Json& s) { s["id"] = "17"; }, "id"},
      {"branch as text", [](Json& s) { s["branch"] = "Westlands"; }, "branch"},
  };
  for (const Case& c : cases) {
    try {
      Staff::fromJson(staffJson(c.adjust));
      // Reached only when the conversion did not throw, which is the failure here.
      ADD_FAILURE() << c.name << " converted";
    } catch (const JsonTypeError& error) {
      EXPECT_EQ(error.key(), c.key) << c.name;
    }
  }
}

TEST(StaffRecord, OneMemberThatDoesNotConvertFailsTheWholeList) {
  const Json two = Json::array({staffJson(), staffJson([](Json& s) { s["id"] = 18; })});
  EXPECT_EQ(Staff::fromApi(two).size(), 2);
  EXPECT_EQ(Staff::listFromAnswer(QByteArray::fromStdString(two.dump()))[1].id, 18);

  // The first member is valid, yet no partial list comes back: skipping the broken one would
  // silently hide a staff member.
  const Json broken = Json::array({staffJson(), staffJson([](Json& s) { s.erase("roles"); })});
  EXPECT_THROW(Staff::fromApi(broken), JsonTypeError);
  EXPECT_THROW(Staff::listFromAnswer(QByteArray::fromStdString(broken.dump())), JsonTypeError);
  EXPECT_THROW(Staff::fromApi(staffJson()),
               JsonTypeError);  // an object, not a list
}

TEST(StaffBodies, CreateWritesSnakeCaseKeysInOrderWithOnlyTheIdsOfRolesAndBranch) {
  // The text is compared whole, so the order of the keys counts and an extra key, such as a role's
  // name or description, fails the test.
  EXPECT_EQ(newMember().createBody().dump(),
            R"({"email":"otieno@uzima.example","password":"kaunta1","phone":"0733000222",)"
            R"("first_name":"Otieno","last_name":"Ouma","roles":[{"id":2},{"id":3}],"branch":{"id":12}})");
}

TEST(StaffBodies, CreateWithoutABranchCannotBeBuilt) {
  Staff staff = newMember();
  // A new member must have a branch, so building the body throws; the edit body below leaves the
  // key out instead.
  staff.branch.reset();
  EXPECT_THROW(staff.createBody(), IncompleteStaffError);
}

TEST(StaffBodies, EditSendsThePasswordOnlyWhenTypedAndTheBranchOnlyWhenPresent) {
  struct Case {
    const char* name;
    std::function<void(Staff&)> adjust;
    const char* body;
  };
  // An empty password and a missing one both drop the key, so saving an edit without typing one
  // does not send a blank password.
  const Case cases[] = {
      {"everything", [](Staff&) {},
       R"({"email":"otieno@uzima.example","password":"kaunta1","phone":"0733000222","first_name":"Otieno",)"
       R"("last_name":"Ouma","roles":[{"id":2},{"id":3}],"branch":{"id":12}})"},
      {"empty password", [](Staff& s) { s.password = QString(); },
       R"({"email":"otieno@uzima.example","phone":"0733000222","first_name":"Otieno",)"
       R"("last_name":"Ouma","roles":[{"id":2},{"id":3}],"branch":{"id":12}})"},
      {"no password, no branch",
       [](Staff& s) {
         s.password.reset();
         s.branch.reset();
       },
       R"({"email":"otieno@uzima.example","phone":"0733000222","first_name":"Otieno",)"
       R"("last_name":"Ouma","roles":[{"id":2},{"id":3}]})"},
  };
  for (const Case& c : cases) {
    Staff staff = newMember();
    c.adjust(staff);
    EXPECT_EQ(staff.updateBody().dump(), c.body) << c.name;
  }
}

TEST(StaffRoles, TheCatalogueKeepsEveryObjectInOrderAndRefusesOtherElements) {
  const RoleList roles = getRoles(Json::array({kStock, kPos, kPos}));
  EXPECT_EQ(roles, (RoleList{kStock, kPos, kPos}));  // alike objects from the backend are two members
  EXPECT_EQ(roleNames(roles), (QStringList{"STOCK", "POS", "POS"}));
  // One element that is not an object refuses the whole catalogue, even after a good one.
  EXPECT_THROW(getRoles(Json::array({kPos, 2})), JsonTypeError);
  EXPECT_THROW(getRoles(kPos), JsonTypeError);
  EXPECT_THROW(roleName(Json{{"id", 4}, {"name", 4}}), JsonTypeError);
}

// The choosers of the staff screens: the add screen picks catalogue objects
// themselves; the edit screen matches the member's copies to the catalogue by
// id and drops them by name.
TEST(StaffRoles, ChoosingAndDroppingRoles) {
  const Json memberPos = Json{{"id", 2}, {"name", "POS"}};  // the member's copy, fewer keys
  EXPECT_TRUE(holdsRoleWithId({memberPos}, kPos));
  // Whole objects are compared here, so the copy without a description does not equal the
  // catalogue's role although both have id 2.
  EXPECT_FALSE(holdsRole({memberPos}, kPos));
  EXPECT_FALSE(holdsRoleWithId({memberPos}, kStock));

  // The third call finds STOCK already held and adds nothing.
  RoleList chosen = withRole(withRole(withRole({}, kStock), kPos), kStock);
  EXPECT_EQ(chosen, (RoleList{kStock, kPos}));  // in the order of choosing, each once
  EXPECT_EQ(withoutRole(chosen, kStock), RoleList{kPos});
  // Matching by name removes both the member's short copy and the catalogue object; comparing
  // whole objects would leave the copy chosen.
  EXPECT_EQ(withoutRolesNamed({memberPos, kStock, kPos}, kPos), RoleList{kStock});
  EXPECT_EQ(roleIdsJson(chosen).dump(), R"([{"id":3},{"id":2}])");
}

}  // namespace
