#pragma once

// Two sides of a trade: the demo pharmacy (Uzima, branches Main and Westlands) and the demo
// distributor (Medisource), with products and stock made to measure for each suite.

#include <optional>
#include <string>
#include <vector>

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {

inline constexpr const char* kTestDistributor = "owner@testline.example";
inline constexpr const char* kManufacturer = "owner@kilele.example";

// One line of an order as the buying screen sends it: the price before VAT and the VAT per unit.
struct OrderItem {
  Id productId = 0;
  long long quantity = 1;
  double price = 0;
  double unitTax = 0;
};

// A day counted from the shop's (Nairobi's) today, as the checkout sends it: "2026-1-5", or
// "2026-01-05" with leading zeros.
std::string shopDate(int daysAhead, bool leadingZeros = false);

// The checkout body, delivering tomorrow, with each line's total and the payment (subtotal plus VAT) as the screen computes them.
Json placeBody(Id supplierId, const std::vector<OrderItem>& items);

class TradeTest : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }

  const std::string& token(const std::string& email);
  Id businessOf(const std::string& email);
  Id branchOf(const std::string& email);
  Id mainBranchOf(Id businessId);
  Id westlands() { return branchOf(kCashier); }

  Id newProduct(const std::string& name);
  // A line of the business's main branch (the supplier's by default).
  Id stockLine(Id productId, long long quantity, std::optional<long long> expiryMs, double sellingPrice = 100.0,
               std::optional<double> taxRate = std::nullopt, const std::string& owner = kDistributor);
  // A user of the business of `colleagueOf`, in `branchId` (the colleague's by default), with one role.
  std::string newUser(const std::string& colleagueOf, const std::string& role, std::optional<Id> branchId = {});

  void run(const std::string& sql);
  long long quantityOf(Id lineId);
  // Units of the product in a branch's live lines.
  long long unitsIn(Id branchId, Id productId);
  long long linesIn(Id branchId, Id productId);

  Answer place(const Json& body, const std::string& email = kOwner, std::optional<Id> branch = {});
  // Places an order with the distributor as the pharmacy owner; gives its id.
  Id placed(const std::vector<OrderItem>& items);
  Answer setStatus(Id orderId, const Json& body, const std::string& email, std::optional<Id> branch = {});
  Json order(Id orderId, const std::string& email = kDistributor);
  // The order's line of that product.
  Json lineOf(const Json& order, Id productId);

  long long farFuture() { return server().clock().nowMs() + 1000LL * 3600 * 24 * 365 * 3; }

 private:
  std::map<std::string, std::string> tokens_;
  int users_ = 0;
};

}  // namespace selvarinex::server::testing
