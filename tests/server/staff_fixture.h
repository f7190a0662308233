#pragma once

// The staff requests as the staff screens send them, on the demo businesses.

#include <map>
#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {

inline constexpr const char *kStaffOwner = "owner@uzima.example"; // ALL, Main
inline constexpr const char *kStaffManager =
    "manager@uzima.example"; // MANAGE, Main
inline constexpr const char *kStaffCashier =
    "cashier@uzima.example"; // POS, Westlands
inline constexpr const char *kStaffOtherOwner = "owner@baraka.example";

class StaffTest : public ServerTest {
protected:
  TestServerOptions serverOptions() const override {
    return {.seedDemoAccounts = true};
  }

  // Signed in once per account and kept.
  const std::string &token(const std::string &email);
  Id userId(const std::string &email);
  Id homeBranch(const std::string &email);
  Id roleId(const std::string &name);

  // The add screen's body: "email", "password", "phone", "first_name",
  // "last_name", "roles", "branch".
  nlohmann::ordered_json newStaff(const std::string &email,
                                  const std::vector<std::string> &roles,
                                  Id branchId);
  // The edit screen's body for a member, without "password" and "branch" unless
  // given.
  nlohmann::ordered_json editOf(const std::string &email,
                                const std::vector<std::string> &roles);

  Answer list(const std::string &caller) {
    return api().get("/users/staff/all", token(caller));
  }
  Answer create(const std::string &caller, const nlohmann::ordered_json &body) {
    return api().post("/users/staff/create", body, token(caller));
  }
  Answer edit(const std::string &caller, Id id,
              const nlohmann::ordered_json &body) {
    return api().post("/users/staff/edit/" + std::to_string(id), body,
                      token(caller));
  }
  Answer remove(const std::string &caller, Id id) {
    return api().del("/users/staff/delete/" + std::to_string(id),
                     token(caller));
  }
  // Creates a member as the owner and gives their id; the test fails when
  // refused.
  Id hire(const std::string &email, const std::vector<std::string> &roles,
          Id branchId);

private:
  std::map<std::string, std::string> tokens_;
  std::map<std::string, nlohmann::ordered_json> accounts_;
  std::map<std::string, Id> roles_;
  const nlohmann::ordered_json &account(const std::string &email);
  nlohmann::ordered_json roleList(const std::vector<std::string> &names);
};

} // namespace selvarinex::server::testing
