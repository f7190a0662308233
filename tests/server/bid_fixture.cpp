/*
 * Implements the shared setup and requests of the bidding tests. SetUp adds a second real
 * distributor to the base fixture's data by writing through the account store; after that,
 * products are stocked for the distributors and all bidding goes through the HTTP API with the
 * caller's token. The plain helpers return the raw answer so that refusals can be tested, while
 * bidOrderOf and bidId expect success and return the record or id.
 */
#include "tests/server/bid_fixture.h"

#include "server/auth/role_rules.h"
#include "server/common/local_time.h"
#include "server/store/account_store.h"

namespace selvarinex::server::testing {

// The held and desired quantities are fixed; the chosen quantity is the one a bid order asks for.
Json bidItemJson(Id productId, const std::string& name, long long chosenQuantity) {
  return Json{{"product_id", productId},      {"product_name", name},    {"product_alternative_names", Json::array()},
              {"product_brand", "Acme"},      {"quantity", 3},           {"desired_quantity", 50},
              {"chosen_quantity", chosenQuantity}};
}

void BidTest::SetUp() {
  TradeTest::SetUp();
  // A skip in the base SetUp returns from that function only, so without this check the code below
  // would go on to use a server that may not be running.
  if (IsSkipped()) return;
  Connection connection = server().database().connect();
  const long long now = server().clock().nowMs();
  AccountStore accounts(connection, now);
  const BusinessTimeZone zone = defaultTimeZone();
  // Business, branch and user are created in this order because each call needs the ids from the
  // ones before.
  const Id business = accounts.createBusiness(
      NewBusiness{"Pwani Medical Supplies", "DISTRIBUTOR", "Mombasa", "KENYA", "KES", zone.name, zone.utcOffsetMinutes,
                  std::nullopt, std::nullopt, false},
      std::nullopt);
  const Id branch = accounts.createBranch(business, NewBranch{"Main", "Mombasa", true, std::nullopt, std::nullopt},
                                          std::nullopt);
  // The password is hashed by the server's own hasher, so this user can sign in with the demo
  // password like the seeded ones.
  accounts.createUser(business, branch,
                      NewUser{kSecondDistributor, server().service().context().passwords.hash(kDemoPassword), "Hassan",
                              "Omar", "0788345678", true, {std::string(roles::kAll)}},
                      std::nullopt);
}

Id BidTest::biddableProduct(const std::string& name) {
  const Id product = newProduct(name);
  // Each distributor gets 1000 unexpired units, well above the quantities the tests ask for. Tests
  // about shortages stock their products themselves.
  for (const char* distributor : {kDistributor, kSecondDistributor, kTestDistributor})
    stockLine(product, 1000, farFuture(), 100.0, std::nullopt, distributor);
  return product;
}

Answer BidTest::placeBidOrder(const Json& items, const std::string& email) {
  return api().post("/bidding/placeBidOrder", items, token(email));
}

Json BidTest::bidOrderOf(const std::vector<Id>& products, long long quantity) {
  Json items = Json::array();
  // Every item is sent under the name "product", yet the answers show the real name, so that name
  // comes from the catalogue and not from the request.
  for (const Id product : products) items.push_back(bidItemJson(product, "product", quantity));
  const Answer answer = placeBidOrder(items);
  // A fatal assertion cannot be used in a function that returns a value, so a failure is recorded
  // and an empty object returned.
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.status == 200 ? answer.json() : Json::object();
}

Answer BidTest::bid(Id itemId, const Json& amount, const std::string& email) {
  return api().post("/bidding/placeBid", Json{{"bid_item_id", itemId}, {"amount", amount}}, token(email));
}

Id BidTest::bidId(Id itemId, double amount, const std::string& email) {
  const Answer answer = bid(itemId, amount, email);
  EXPECT_EQ(answer.status, 200) << answer.body;
  // Zero marks a bid that was not placed; the failure has already been recorded above.
  return answer.status == 200 ? answer.json()["id"].get<Id>() : 0;
}

Answer BidTest::accept(Id bidId, const std::string& email) {
  return api().post("/bidding/acceptBid/" + std::to_string(bidId), std::nullopt, token(email));
}

Answer BidTest::close(Id bidOrderId, const std::string& email) {
  return api().post("/bidding/close/" + std::to_string(bidOrderId), std::nullopt, token(email));
}

// The counts show added rows; the sum of amounts, the accepted bids and the closed orders show
// changes to existing ones. Lowering a bid from 90.00 to 70.00 leaves every count alone but moves
// the sum from 9000 to 7000. COALESCE turns the sum of an empty table into 0, where SQL would give
// null.
std::vector<long long> BidTest::written() {
  std::vector<long long> counts;
  for (const char* sql : {"SELECT COUNT(*) FROM bid_orders", "SELECT COUNT(*) FROM bid_items",
                          "SELECT COUNT(*) FROM bids", "SELECT COALESCE(SUM(amount_cents), 0) FROM bids",
                          "SELECT COUNT(*) FROM bids WHERE accepted = 1",
                          "SELECT COUNT(*) FROM bid_orders WHERE status = 'CLOSED'", "SELECT COUNT(*) FROM orders"})
    counts.push_back(server().scalar(sql));
  return counts;
}

}  // namespace selvarinex::server::testing
