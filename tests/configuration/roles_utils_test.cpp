/*
 * Checks which roles open which actions, and which navigation entries follow from business type
 * and roles together. The rules sit in a table of function pointers, so one loop tries each listed
 * role alone against each rule.
 */
#include "configuration/src/roles_utils.h"

#include <gtest/gtest.h>

namespace {

using Rule = bool (*)(const QStringList&);

struct RuleCase {
  const char* rule;
  Rule check;
  QStringList allowing;  // each of these alone passes; every other role alone does not
};

// A role left out of this list would go untested for refusal, because the loop below tries only
// these names alone.
const QStringList kAllRoles{"ALL", "ADMIN", "MANAGE", "STOCK", "SALES", "POS", "PROCUREMENT", "BIDDING"};

TEST(RoleRules, EachRuleAllowsExactlyItsRoles) {
  const std::vector<RuleCase> cases{
      {"showManageStockAction", showManageStockAction, {"ALL", "ADMIN", "MANAGE", "STOCK"}},
      {"showPosAction", showPosAction, {"ALL", "ADMIN", "MANAGE", "SALES", "POS"}},
      {"showDistributorsAction", showDistributorsAction, {"ALL", "ADMIN", "SALES", "PROCUREMENT"}},
      {"showBidsAction", showBidsAction, {"ALL", "ADMIN", "SALES", "BIDDING"}},
      {"showBusinessActions", showBusinessActions, {"ALL", "ADMIN", "MANAGE"}},
  };
  for (const RuleCase& c : cases) {
    for (const QString& role : kAllRoles) {
      EXPECT_EQ(c.check({role}), c.allowing.contains(role)) << c.rule << " with " << role.toStdString();
    }
    EXPECT_FALSE(c.check({})) << c.rule << " without roles";
    EXPECT_FALSE(c.check({"all", "OWNER"})) << c.rule << " matches names exactly";
    // The allowing role sits behind an unknown one, so a rule that looked only at the first entry
    // would fail.
    EXPECT_TRUE(c.check({"OWNER", c.allowing.last()})) << c.rule << " with any allowing role among others";
  }
}

TEST(DesktopDestinations, FollowRolesAndBusinessType) {
  const QStringList pharmacy{"Dashboard", "Pos", "Stock", "Bulk Upload", "Orders", "Buy", "Account"};
  const QStringList supplier{"Dashboard", "Pos", "Stock", "Bulk Upload", "Orders", "Bidding", "Account"};
  const QStringList minimal{"Dashboard", "Account"};
  struct Case {
    QString type;
    QStringList roles;
    QStringList expected;
  };
  // Roles decide between the short and the full list, and the type then decides between Buy and
  // Bidding. SALES, POS, PROCUREMENT and BIDDING stay on the short list even together, although
  // showPosAction accepts two of them. The type is matched exactly, so pharmacy in lower case gets
  // Bidding.
  const std::vector<Case> cases{
      {"PHARMACY", {"ALL"}, pharmacy},
      {"PHARMACY", {"MANAGE"}, pharmacy},
      {"PHARMACY", {"POS", "ADMIN"}, pharmacy},
      {"PHARMACY", {"STOCK"}, minimal},
      {"PHARMACY", {"SALES", "POS", "PROCUREMENT", "BIDDING"}, minimal},
      {"PHARMACY", {}, minimal},
      {"DISTRIBUTOR", {"ALL"}, supplier},
      {"MANUFACTURER", {"MANAGE"}, supplier},
      {"DISTRIBUTOR", {"SALES"}, minimal},
      {"", {"ADMIN"}, supplier},  // type not yet known: not a pharmacy
      {"pharmacy", {"ALL"}, supplier},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getDesktopDestinations(c.type, c.roles), c.expected)
        << c.type.toStdString() << " / " << c.roles.join(",").toStdString();
  }
}

}  // namespace
