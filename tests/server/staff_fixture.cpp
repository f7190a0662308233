/*
 * Lends the staff tests signed-in demo accounts, role ids and request bodies. account() signs an
 * address in on first use and keeps both the answer and its token, so later calls for the same
 * address send no request and give the same token. Role names turn into ids through a catalogue
 * fetched once, and hire() joins these steps into one create request.
 */
#include "tests/server/staff_fixture.h"

namespace selvarinex::server::testing {

using Json = nlohmann::ordered_json;

const Json &StaffTest::account(const std::string &email) {
  auto found = accounts_.find(email);
  if (found == accounts_.end()) {
    found = accounts_.emplace(email, api().signIn(email, kDemoPassword)).first;
    tokens_[email] = found->second["accessToken"];
  }
  return found->second;
}

const std::string &StaffTest::token(const std::string &email) {
  // Called for its effect: it fills tokens_ first, as the index below would otherwise insert an
  // empty token for an address not yet signed in.
  account(email);
  return tokens_[email];
}

Id StaffTest::userId(const std::string &email) {
  return account(email)["user_id"];
}
Id StaffTest::homeBranch(const std::string &email) {
  return account(email)["branch"]["id"];
}

Id StaffTest::roleId(const std::string &name) {
  // The first lookup fills the map as the owner. A name missing from it fails the test and yields
  // id 0, so the body can still be built.
  if (roles_.empty()) {
    const Answer answer = api().get("/users/roles/all", token(kStaffOwner));
    EXPECT_EQ(answer.status, 200) << answer.body;
    for (const auto &role : answer.json())
      roles_[role["name"]] = role["id"];
  }
  const auto found = roles_.find(name);
  EXPECT_NE(found, roles_.end()) << name;
  return found == roles_.end() ? 0 : found->second;
}

Json StaffTest::roleList(const std::vector<std::string> &names) {
  Json roles = Json::array();
  for (const auto &name : names)
    roles.push_back(Json{{"id", roleId(name)}});
  return roles;
}

Json StaffTest::newStaff(const std::string &email,
                         const std::vector<std::string> &roles, Id branchId) {
  return Json{{"email", email},
              {"password", kDemoPassword},
              {"phone", "0711000111"},
              {"first_name", "Neema"},
              {"last_name", "Mutua"},
              {"roles", roleList(roles)},
              {"branch", Json{{"id", branchId}}}};
}

Json StaffTest::editOf(const std::string &email,
                       const std::vector<std::string> &roles) {
  return Json{{"email", email},
              {"phone", "0711000222"},
              {"first_name", "Edited"},
              {"last_name", "Name"},
              {"roles", roleList(roles)}};
}

Id StaffTest::hire(const std::string &email,
                   const std::vector<std::string> &roles, Id branchId) {
  const Answer answer = create(kStaffOwner, newStaff(email, roles, branchId));
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.status == 200 ? answer.json()["id"].get<Id>() : 0;
}

} // namespace selvarinex::server::testing
