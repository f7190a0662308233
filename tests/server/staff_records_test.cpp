/*
 * Checks the shape and content of the staff records the server answers, on the seeded demo
 * accounts. Staff answers go through one check of keys and kinds and then have their values
 * compared, first for the list and later for a member who is created, met again as a duplicate and
 * edited. That last case works on the record its create returned, so its steps depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "tests/server/staff_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// The keys and kinds the application's staff record needs to convert an answer.
void expectStaffRecord(const Json &staff) {
  // The ASSERT lines leave only this helper, not the calling test. They stop here because the key
  // lookups below need an object to look in.
  ASSERT_TRUE(staff.is_object()) << staff.dump();
  EXPECT_TRUE(staff["id"].is_number_integer()) << staff.dump();
  for (const auto *key :
       {"email", "firstName", "lastName", "phone", "staffType"})
    EXPECT_TRUE(staff[key].is_string()) << key << " in " << staff.dump();
  ASSERT_TRUE(staff["roles"].is_array()) << staff.dump();
  EXPECT_FALSE(staff["roles"].empty());
  for (const auto &role : staff["roles"]) {
    EXPECT_TRUE(role["id"].is_number_integer()) << role.dump();
    EXPECT_TRUE(role["name"].is_string()) << role.dump();
  }
  EXPECT_TRUE(staff["branch"]["id"].is_number_integer()) << staff.dump();
  EXPECT_TRUE(staff["branch"]["business"]["id"].is_number_integer())
      << staff.dump();
}

std::vector<std::string> roleNames(const Json &staff) {
  std::vector<std::string> names;
  for (const auto &role : staff["roles"])
    names.push_back(role["name"]);
  return names;
}

class StaffRecords : public StaffTest {};

TEST_P(StaffRecords, TheListHoldsTheBusinesssDemoStaffAsStaffRecords) {
  const Answer answer = list(kStaffOwner);
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json staff = answer.json();
  std::vector<std::string> names;
  for (const auto &member : staff) {
    expectStaffRecord(member);
    names.push_back(member["firstName"].get<std::string>() + " " +
                    member["lastName"].get<std::string>());
  }
  // Comparing the vectors checks the order and the length of three too; the cashier read at index
  // 2 relies on that order.
  EXPECT_EQ(names, (std::vector<std::string>{"Amina Otieno", "Brian Kamau",
                                             "Cynthia Wanjiru"}));
  const Json &cashier = staff[2];
  EXPECT_EQ(cashier["email"], kStaffCashier);
  EXPECT_EQ(cashier["phone"], "0733345678");
  EXPECT_EQ(roleNames(cashier), std::vector<std::string>{"POS"});
  EXPECT_EQ(cashier["staffType"], "PHARMACY");
  EXPECT_EQ(cashier["branch"]["name"], "Westlands");
  EXPECT_EQ(cashier["branch"]["business"]["name"], "Uzima Pharmacy");

  // The manager must get the same text as the owner, while the other business's owner sees a list
  // of one.
  EXPECT_EQ(list(kStaffManager).body, answer.body);
  EXPECT_EQ(list(kStaffOtherOwner).json().size(), 1u);
}

TEST_P(StaffRecords, TheRoleCatalogueIsForEverySignedInUser) {
  const Answer answer = api().get("/users/roles/all", token(kStaffCashier));
  ASSERT_EQ(answer.status, 200) << answer.body;
  std::vector<std::string> names;
  for (const auto &role : answer.json()) {
    EXPECT_TRUE(role["id"].is_number_integer());
    names.push_back(role["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ALL", "ADMIN", "MANAGE", "STOCK",
                                             "SALES", "POS", "PROCUREMENT",
                                             "BIDDING"}));
  // A cashier may read the catalogue, but a request without a token gets 401.
  EXPECT_EQ(api().get("/users/roles/all").status, 401);
}

TEST_P(StaffRecords, CreateAndEditAnswerTheRecordTheyWrote) {
  const Id westlands = homeBranch(kStaffCashier);
  // Roles come back in catalogue order, each once, whatever order they were
  // sent in.
  Json body =
      newStaff("Neema@Uzima.example", {"POS", "STOCK", "POS"}, westlands);
  const Answer created = create(kStaffManager, body);
  ASSERT_EQ(created.status, 200) << created.body;
  expectStaffRecord(created.json());
  EXPECT_EQ(created.json()["email"], "Neema@Uzima.example");
  EXPECT_EQ(created.json()["firstName"], "Neema");
  EXPECT_EQ(roleNames(created.json()),
            (std::vector<std::string>{"STOCK", "POS"}));
  EXPECT_EQ(created.json()["branch"]["id"], westlands);
  // The address comes back as it was typed, yet its lower-case spelling signs in too.
  EXPECT_FALSE(api().tokenFor("neema@uzima.example").empty());

  const Answer taken =
      create(kStaffOwner, newStaff("neema@uzima.EXAMPLE", {"POS"}, westlands));
  EXPECT_EQ(taken.status, 409);
  EXPECT_EQ(taken.json()["message"],
            "An account with this email already exists");

  Json change = editOf("Neema@Uzima.example", {"POS"});
  // editOf leaves the branch out, so it is added here to move the member from Westlands to Main.
  change["branch"] = Json{{"id", homeBranch(kStaffOwner)}};
  const Answer edited = edit(kStaffOwner, created.json()["id"], change);
  ASSERT_EQ(edited.status, 200) << edited.body;
  expectStaffRecord(edited.json());
  EXPECT_EQ(edited.json()["firstName"], "Edited");
  EXPECT_EQ(edited.json()["phone"], "0711000222");
  EXPECT_EQ(roleNames(edited.json()), std::vector<std::string>{"POS"});
  EXPECT_EQ(edited.json()["branch"]["name"], "Main");
  // The list must end with the very record the edit answered, so the change was stored and not
  // only echoed.
  EXPECT_EQ(list(kStaffOwner).json().back(), edited.json());
}

SELVARINEX_ON_BOTH_ENGINES(StaffRecords);

} // namespace
} // namespace selvarinex::server::testing
