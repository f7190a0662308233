/*
 * Checks which branches a signed-in user may see and act in. One half reads the branch list
 * through the API; the other resolves a Caller directly from a token and an optional branch
 * header, then asks it for its branch, business type and roles. Both halves use the seeded demo
 * accounts: an owner and a manager who reach both branches of a pharmacy, a cashier bound to one,
 * and businesses that must stay apart.
 */
#include <gtest/gtest.h>

#include "server/auth/caller.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the order of the answer, so comparing the names also checks the order of the list.
std::vector<std::string> namesOf(const Json& branches) {
  std::vector<std::string> names;
  for (const auto& branch : branches) names.push_back(branch["name"]);
  return names;
}

class Branches : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }

  Json branchesOf(const std::string& email) {
    const Answer answer = api().get("/branch/all", api().tokenFor(email));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.status == 200 ? answer.json() : Json::array();
  }
  // Resolves a caller the way every route does, with an X-Branch-Id header.
  Caller callerOf(const std::string& email, const std::optional<std::string>& branchHeader) {
    Connection connection = server().database().connect();
    // A bad branch header does not make this fail: the caller is still returned, and the refusal
    // comes later from branchId(). The tests below rely on that.
    auto caller = authenticate(connection, server().clock().nowMs(), api().tokenFor(email), branchHeader);
    EXPECT_TRUE(caller.has_value());
    // An empty Caller is returned after the recorded failure, so the test goes on without reading
    // an empty optional.
    return caller.value_or(Caller{});
  }
  // Takes the branch from the sign-in answer: Main for the owner and Westlands for the cashier, so
  // the tests need no fixed ids.
  Id branchIdOf(const std::string& email) { return api().signIn(email, kDemoPassword)["branch"]["id"]; }
};

TEST_P(Branches, ListsTheBranchesOfTheCallersBusinessWithTheirBusiness) {
  const Json branches = branchesOf("owner@uzima.example");
  EXPECT_EQ(namesOf(branches), (std::vector<std::string>{"Main", "Westlands"}));
  for (const auto& branch : branches) {
    EXPECT_EQ(branch["business"]["name"], "Uzima Pharmacy");
    EXPECT_TRUE(branch["latitude"].is_string());
  }
  EXPECT_EQ(namesOf(branchesOf("manager@uzima.example")), (std::vector<std::string>{"Main", "Westlands"}));
}

// The cashier belongs to the same pharmacy as the owner above, but gets one branch where the owner
// gets two.
TEST_P(Branches, StaffBoundToABranchSeeOnlyTheirOwn) {
  EXPECT_EQ(namesOf(branchesOf("cashier@uzima.example")), std::vector<std::string>{"Westlands"});
}

TEST_P(Branches, AnotherPharmacySeesNoneOfTheFirstOnesBranches) {
  const Json theirs = branchesOf("owner@baraka.example");
  EXPECT_EQ(namesOf(theirs), std::vector<std::string>{"Main"});
  EXPECT_EQ(theirs[0]["business"]["name"], "Baraka Chemists");
  // Names alone would not tell the pharmacies apart, since each has a branch called Main, so the
  // ids are compared too.
  for (const auto& id : {branchIdOf("owner@uzima.example"), branchIdOf("cashier@uzima.example")}) {
    for (const auto& branch : theirs) EXPECT_NE(branch["id"].get<Id>(), id);
  }
}

TEST_P(Branches, BranchHeaderIsCheckedAgainstBusinessAndRoles) {
  const Id main = branchIdOf("owner@uzima.example");
  const Id westlands = branchIdOf("cashier@uzima.example");
  const Id foreign = branchIdOf("owner@baraka.example");

  // Without a header the caller acts in the branch from sign-in; with one, the owner and the
  // manager may switch to another branch of their business.
  EXPECT_EQ(callerOf("owner@uzima.example", std::nullopt).branchId(), main);
  EXPECT_EQ(callerOf("owner@uzima.example", std::to_string(westlands)).branchId(), westlands);
  EXPECT_EQ(callerOf("manager@uzima.example", std::to_string(westlands)).branchId(), westlands);
  EXPECT_EQ(callerOf("cashier@uzima.example", std::to_string(westlands)).branchId(), westlands);
  // The bound cashier ends up in Westlands with or without the header.
  EXPECT_EQ(callerOf("cashier@uzima.example", std::nullopt).branchId(), westlands);

  // A well-formed id outside the caller's reach is a 403, whether the branch is in the same
  // business, in another one or does not exist, so the answer does not reveal which ids are in
  // use. Text that is not a positive number is a 400.
  const std::vector<std::tuple<std::string, std::string, int>> refused{
      {"cashier@uzima.example", std::to_string(main), 403},
      {"owner@uzima.example", std::to_string(foreign), 403},
      {"owner@baraka.example", std::to_string(main), 403},
      {"owner@uzima.example", "999999", 403},
      {"owner@uzima.example", "1 OR 1=1", 400},
      {"owner@uzima.example", "-1", 400},
      {"owner@uzima.example", "", 400},
  };
  for (const auto& [email, header, status] : refused) {
    const Caller caller = callerOf(email, header);
    try {
      // Has to throw; reaching the next line means the caller was given a branch it must not act
      // in, and that is reported as a failure.
      caller.branchId();
      ADD_FAILURE() << email << " acted in branch '" << header << "'";
    } catch (const HttpError& refusal) {
      EXPECT_EQ(refusal.status(), status) << email << " " << header;
    }
  }
}

// The distributor and the cashier are opposites here: one is no pharmacy, the other is one but
// holds the POS role alone. That role passes the check for selling, fails the one for managing
// stock, and does not open every branch.
TEST_P(Branches, CallerCarriesBusinessTypeAndRoles) {
  const Caller distributor = callerOf("owner@medisource.example", std::nullopt);
  EXPECT_FALSE(distributor.isPharmacy());
  EXPECT_EQ(distributor.businessType, "DISTRIBUTOR");
  const Caller cashier = callerOf("cashier@uzima.example", std::nullopt);
  EXPECT_TRUE(cashier.isPharmacy());
  EXPECT_EQ(cashier.roles, std::vector<std::string>{"POS"});
  EXPECT_TRUE(cashier.holdsAny(roles::kPosRoles));
  EXPECT_FALSE(cashier.holdsAny(roles::kManageStock));
  EXPECT_FALSE(cashier.actsInEveryBranch());
}

SELVARINEX_ON_BOTH_ENGINES(Branches);

}  // namespace
}  // namespace selvarinex::server::testing
