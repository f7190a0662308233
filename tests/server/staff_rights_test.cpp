/*
 * Runs a table of staff requests against the server and checks the status of each. A row names who
 * asks, for what, on whom, and with which changes to a well-formed body; run() turns it into the
 * request. A text of the stored state is taken before each row and compared after a refusal, which
 * must leave nothing behind. The rows share one database and run in order, with the permitted
 * changes last, since those alter accounts the earlier rows rely on.
 */
#include <gtest/gtest.h>

#include "tests/server/staff_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char *kAdmin =
    "admin@uzima.example"; // ADMIN, Main; hired in SetUp
constexpr const char *kClerk =
    "clerk@uzima.example";          // STOCK, Westlands; hired in SetUp
constexpr const char *kNobody = ""; // no target, or an id nobody has

enum class Action { List, Create, Edit, Delete };
enum class Where { Keep, Main, Westlands, OtherBusiness };

// One row of the table. The target's id goes into the path for an edit or delete and is not used
// otherwise, and roles and branch fill the body of a create or edit. A list or delete sends no
// body, so changes have no effect there.
struct Case {
  const char *caller;
  Action action;
  const char *target; // whose id the path carries (edit, delete)
  std::vector<std::string> roles;
  Where branch;
  Json changes; // merged into the body; null removes a key
  int status;
};

class StaffRights : public StaffTest {
protected:
  // The base set-up must come first, as hire() needs a server to send to. It may skip the test,
  // and a skip does not end this method by itself, so the check returns before a request is sent.
  void SetUp() override {
    StaffTest::SetUp();
    if (IsSkipped())
      return;
    hire(kAdmin, {"ADMIN"}, homeBranch(kStaffOwner));
    hire(kClerk, {"STOCK"}, homeBranch(kStaffCashier));
  }

  // An empty result means no branch is named: run() then leaves the key out of an edit and sends
  // id 0 in a create.
  std::optional<Id> branchFor(Where where) {
    switch (where) {
    case Where::Keep:
      return std::nullopt;
    case Where::Main:
      return homeBranch(kStaffOwner);
    case Where::Westlands:
      return homeBranch(kStaffCashier);
    case Where::OtherBusiness:
      return homeBranch(kStaffOtherOwner);
    }
    return std::nullopt;
  }

  Answer run(const Case &c, int row) {
    // The empty target stands for an id without a user, so userId() is not called for it: that
    // would try to sign in with an empty address.
    const Id targetId = *c.target ? userId(c.target) : 999999;
    const auto branch = branchFor(c.branch);
    Json body;
    if (c.action == Action::Create) {
      // The row number keeps addresses apart: row 3 sends one starting with new3, so a create does
      // not clash with one made by an earlier row.
      body = newStaff("new" + std::to_string(row) + "@uzima.example", c.roles,
                      branch.value_or(0));
    } else {
      body = editOf(*c.target ? c.target : "nobody@uzima.example", c.roles);
      if (branch)
        body["branch"] = Json{{"id", *branch}};
    }
    // Merge patch replaces arrays whole and drops keys given as null: a roles list with id 999
    // takes the place of the named roles, and a null branch removes the key. An empty object
    // changes nothing.
    body.merge_patch(c.changes);
    switch (c.action) {
    case Action::List:
      return list(c.caller);
    case Action::Create:
      return create(c.caller, body);
    case Action::Edit:
      return edit(c.caller, targetId, body);
    case Action::Delete:
      return remove(c.caller, targetId);
    }
    return {};
  }

  // Everything a staff request could change: the records, the sign-ins and
  // their sessions.
  std::string state() {
    // The list body shows edited fields, the counts show rows added or removed. The list is read
    // with the owner's kept token, so taking the text opens no further session.
    return list(kStaffOwner).body + "|" +
           std::to_string(server().scalar("SELECT COUNT(*) FROM users")) + "|" +
           std::to_string(server().scalar("SELECT COUNT(*) FROM sessions")) +
           "|" +
           std::to_string(server().scalar("SELECT COUNT(*) FROM user_roles"));
  }
};

TEST_P(StaffRights, EachCallerMayDoOnlyWhatItsRolesAllow) {
  using enum Action;
  using enum Where;
  const Json none = Json::object();
  const std::vector<Case> cases{
      // Who may reach the staff at all.
      {kStaffCashier, List, kNobody, {}, Keep, none, 403},
      {kStaffCashier, Create, kNobody, {"POS"}, Westlands, none, 403},
      {kStaffCashier, Delete, kClerk, {}, Keep, none, 403},
      // Roles one may grant.
      {kStaffManager, Create, kNobody, {"ALL"}, Main, none, 403},
      {kStaffManager, Create, kNobody, {"POS", "ADMIN"}, Main, none, 403},
      {kStaffManager, Create, kNobody, {"SALES"}, Westlands, none, 403},
      {kStaffManager, Edit, kClerk, {"STOCK", "ADMIN"}, Keep, none, 403},
      {kAdmin, Create, kNobody, {"ALL"}, Main, none, 403},
      // Those one may not touch: a superior, the owner, oneself.
      {kStaffManager, Edit, kAdmin, {"ADMIN"}, Keep, none, 403},
      {kStaffManager, Delete, kAdmin, {}, Keep, none, 403},
      {kAdmin, Edit, kStaffOwner, {"ALL"}, Keep, none, 403},
      {kStaffManager, Delete, kStaffOwner, {}, Keep, none, 403},
      {kStaffOwner,
       Edit,
       kStaffOwner,
       {"ALL"},
       Keep,
       Json{{"first_name", "Amy"}},
       403},
      {kAdmin, Edit, kAdmin, {"ADMIN", "STOCK"}, Keep, none, 403},
      {kStaffManager, Edit, kStaffManager, {"STOCK"}, Keep, none, 403},
      {kAdmin, Delete, kAdmin, {}, Keep, none, 403},
      // Another business's people and branches.
      {kStaffOwner, Edit, kStaffOtherOwner, {"ALL"}, Keep, none, 404},
      {kStaffOtherOwner, Edit, kClerk, {"STOCK"}, Keep, none, 404},
      {kStaffOtherOwner, Delete, kClerk, {}, Keep, none, 404},
      {kStaffOwner, Delete, kNobody, {}, Keep, none, 404},
      {kStaffOwner, Create, kNobody, {"POS"}, OtherBusiness, none, 400},
      {kStaffOwner, Edit, kClerk, {"STOCK"}, OtherBusiness, none, 400},
      // The forms' checks, again on the server.
      {kStaffOwner, Create, kNobody, {}, Main, none, 400},
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"roles", Json::array({Json{{"id", 999}}})}},
       400},
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"branch", nullptr}},
       400},
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"phone", "071100011"}},
       400},
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"email", "neema@uzima"}},
       400},
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"email", "neema@uzima.pharmacies"}},
       400},
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"password", "12345"}},
       400},
      {kStaffOwner,
       Edit,
       kClerk,
       {"STOCK"},
       Keep,
       Json{{"password", "12345"}},
       400},
      {kStaffOwner,
       Edit,
       kClerk,
       {"STOCK"},
       Keep,
       Json{{"first_name", ""}},
       400},
      // Addresses are unique across the platform, whatever their case.
      {kStaffOwner,
       Create,
       kNobody,
       {"POS"},
       Main,
       Json{{"email", "Owner@Baraka.example"}},
       409},
      {kStaffOwner,
       Edit,
       kClerk,
       {"STOCK"},
       Keep,
       Json{{"email", "manager@uzima.example"}},
       409},
      // What each may do.
      {kStaffManager, List, kNobody, {}, Keep, none, 200},
      {kStaffManager, Create, kNobody, {"STOCK", "POS"}, Westlands, none, 200},
      {kStaffManager,
       Edit,
       kClerk,
       {"POS"},
       Main,
       Json{{"first_name", "Clara"}},
       200},
      {kAdmin, Create, kNobody, {"SALES", "PROCUREMENT"}, Main, none, 200},
      {kAdmin, Edit, kAdmin, {"ADMIN"}, Keep, Json{{"first_name", "Ada"}}, 200},
      {kStaffOwner, Edit, kAdmin, {"ADMIN", "STOCK"}, Keep, none, 200},
      {kStaffOwner, Edit, kClerk, {"POS"}, Keep, Json{{"password", ""}}, 200},
      {kStaffManager, Delete, kClerk, {}, Keep, none, 200},
  };
  // Every caller signs in before the table runs, so sessions only change
  // through the requests.
  for (const auto *who : {kStaffOwner, kStaffManager, kStaffCashier,
                          kStaffOtherOwner, kAdmin, kClerk})
    token(who);

  // A later row sees what an earlier one changed. The clerk, for instance, is edited by permitted
  // rows near the end and deleted by the last one, so a row that needs the clerk must stand before
  // it.
  for (std::size_t row = 0; row < cases.size(); ++row) {
    const Case &c = cases[row];
    const std::string before = state();
    const Answer answer = run(c, static_cast<int>(row));
    EXPECT_EQ(answer.status, c.status) << "row " << row << ": " << answer.body;
    // Goes by the expected status, so a change that should have been refused is reported here as
    // well. Permitted rows skip the comparison because they may alter the state.
    if (family(c.status) == 4) {
      EXPECT_FALSE(answer.json().value("message", "").empty()) << "row " << row;
      EXPECT_EQ(state(), before) << "row " << row << " changed something";
    }
  }
}

SELVARINEX_ON_BOTH_ENGINES(StaffRights);

} // namespace
} // namespace selvarinex::server::testing
