#pragma once

// The demo world with its catalogue, stock and sales, and the requests a shop makes: adding stock,
// reading it back, selling. Shared by the stock, point-of-sale and analytics suites.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {

using Json = nlohmann::ordered_json;

inline constexpr const char* kOwner = "owner@uzima.example";      // ALL, Main
inline constexpr const char* kManager = "manager@uzima.example";  // MANAGE, Main
inline constexpr const char* kCashier = "cashier@uzima.example";  // POS, Westlands
inline constexpr const char* kOtherOwner = "owner@baraka.example";
inline constexpr const char* kDistributor = "owner@medisource.example";

// One line of a sale as the counter sends it.
struct SoldItem {
  Id stockId = 0;
  std::optional<Id> productId;
  long long quantity = 1;
  double itemPrice = 0;
};

// The checkout body, with a total per line and the payment computed the way the counter does.
Json saleBody(const std::vector<SoldItem>& items, double discount = 0);

// A stock line to add: "product" and "branch" filled in, the rest overridable.
Json newLine(Id productId, Id branchId, const Json& overrides = Json::object());

class ShopTest : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemo = true}; }

  // Signed in once per account and kept; sign in again after moving the clock past a token's life.
  const std::string& token(const std::string& email);
  void forgetTokens() { tokens_.clear(); }
  Id homeBranch(const std::string& email);
  Id westlands() { return homeBranch(kCashier); }
  Id main() { return homeBranch(kOwner); }
  Id productId(int index = 0);

  // Adds one line through the API as the owner (or `email`) and gives its id.
  Id addLine(Id branchId, const Json& overrides = Json::object(), const std::string& email = kOwner);
  Json stockOf(const std::string& email, std::optional<Id> branch = {});
  std::optional<Json> lineIn(const Json& stock, Id lineId);
  long long quantityOf(Id lineId);
  Answer sell(const std::string& email, const Json& body, std::optional<Id> branch = {});

 private:
  std::map<std::string, std::string> tokens_;
  std::map<std::string, Id> branches_;
};

}  // namespace selvarinex::server::testing
