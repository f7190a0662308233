/*
 * Follows what happens to tokens already handed out when staff are deleted, given other roles or
 * given a new password. The tests keep a token from before the change, make the change through the
 * staff requests, and try the same token again, so no fresh sign-in can hide the effect. The last
 * suite seeds the full demo instead of the accounts alone, to compare past sales before and after
 * a deletion.
 */
#include <gtest/gtest.h>

#include "tests/server/staff_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char *kTemp = "temp@uzima.example";

class StaffSessions : public StaffTest {
protected:
  int statusOf(const std::string &path, const std::string &token) {
    return api().get(path, token).status;
  }
};

TEST_P(StaffSessions, DeletingEndsTheSignInAtOnce) {
  const Id id = hire(kTemp, {"POS"}, homeBranch(kStaffCashier));
  const std::string tempToken = token(kTemp);
  // Shows that the token works before the deletion, so the 401 after it must come from the
  // deletion.
  ASSERT_EQ(statusOf("/pos", tempToken), 200);

  ASSERT_EQ(remove(kStaffManager, id).status, 200);
  EXPECT_EQ(statusOf("/pos", tempToken), 401);
  EXPECT_EQ(api()
                .post("/auth/login",
                      Json{{"email", kTemp}, {"password", kDemoPassword}})
                .status,
            401);
  EXPECT_EQ(list(kStaffOwner).body.find(kTemp), std::string::npos);
  // Nor does the address get a reset code: it is answered like an unknown one.
  const std::size_t mails = server().outbox().size();
  // %40 is the @ of the address in a query string. The 200 alone tells nothing, so the unchanged
  // outbox is what shows that no code went out.
  EXPECT_EQ(api().post("/auth/resetPassword?email=temp%40uzima.example").status, 200);
  EXPECT_EQ(server().outbox().size(), mails);
  EXPECT_EQ(remove(kStaffOwner, id).status, 404);
  EXPECT_EQ(edit(kStaffOwner, id, editOf(kTemp, {"POS"})).status, 404);

  // The row stays for the records it wrote, and with it the address.
  EXPECT_EQ(
      create(kStaffOwner, newStaff(kTemp, {"STOCK"}, homeBranch(kStaffOwner)))
          .status,
      409);
  EXPECT_EQ(
      server().scalar(
          "SELECT COUNT(*) FROM users WHERE email = 'temp@uzima.example'"),
      1);
}

TEST_P(StaffSessions, ARemovedRoleIsRefusedOnTheNextRequest) {
  const std::string cashierToken = token(kStaffCashier);
  // One token meets both answers in turn: POS opens /pos and not /products/all, STOCK the other
  // way round. No new sign-in lies between, so roles are not fixed at sign-in.
  ASSERT_EQ(statusOf("/pos", cashierToken), 200);
  ASSERT_EQ(statusOf("/products/all", cashierToken), 403);

  const Id cashier = userId(kStaffCashier);
  ASSERT_EQ(edit(kStaffOwner, cashier, editOf(kStaffCashier, {"STOCK"})).status,
            200);
  EXPECT_EQ(statusOf("/pos", cashierToken), 403);
  EXPECT_EQ(statusOf("/products/all", cashierToken), 200);
}

TEST_P(StaffSessions, ANewPasswordEndsTheOtherSessions) {
  const std::string cashierToken = token(kStaffCashier);
  // Opens a second session beside the one token() keeps, so both can be tried after the change.
  const std::string cashierElsewhere = api().tokenFor(kStaffCashier);
  Json change = editOf(kStaffCashier, {"POS"});
  change["password"] = "fresh-password";
  ASSERT_EQ(edit(kStaffOwner, userId(kStaffCashier), change).status, 200);
  EXPECT_EQ(statusOf("/pos", cashierToken), 401);
  EXPECT_EQ(statusOf("/pos", cashierElsewhere), 401);
  EXPECT_EQ(api()
                .post("/auth/login", Json{{"email", kStaffCashier},
                                          {"password", kDemoPassword}})
                .status,
            401);
  EXPECT_FALSE(api().tokenFor(kStaffCashier, "fresh-password").empty());

  // Changing one's own password keeps the session it was changed from.
  const std::string managerElsewhere = api().tokenFor(kStaffManager);
  change = editOf(kStaffManager, {"MANAGE"});
  change["password"] = "fresh-password";
  ASSERT_EQ(edit(kStaffManager, userId(kStaffManager), change).status, 200);
  // token() returns the kept token that also sent the edit, which is why 200 here means that
  // session survived.
  EXPECT_EQ(statusOf("/users/staff/all", token(kStaffManager)), 200);
  EXPECT_EQ(statusOf("/users/staff/all", managerElsewhere), 401);
}

SELVARINEX_ON_BOTH_ENGINES(StaffSessions);

// With the whole demo: a deleted cashier's year of sales still reads the same.
class DeletedStaffHistory : public StaffTest {
protected:
  TestServerOptions serverOptions() const override {
    return {.seedDemo = true};
  }
};

TEST_P(DeletedStaffHistory, SalesRecordedByADeletedCashierStayReadable) {
  const Id westlands = homeBranch(kStaffCashier);
  const Answer before = api().get("/pos", token(kStaffOwner), westlands);
  ASSERT_EQ(before.status, 200);
  // Without the cashier's name in the first answer, equal bodies would prove nothing about the
  // sales recorded under it.
  ASSERT_NE(before.body.find("Cynthia"), std::string::npos);

  ASSERT_EQ(remove(kStaffOwner, userId(kStaffCashier)).status, 200);
  const Answer after = api().get("/pos", token(kStaffOwner), westlands);
  EXPECT_EQ(after.status, 200);
  EXPECT_EQ(after.body, before.body);
}

SELVARINEX_ON_BOTH_ENGINES(DeletedStaffHistory);

} // namespace
} // namespace selvarinex::server::testing
