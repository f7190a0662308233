/*
 * Checks who may take each step of bidding and what the others are told. Callers differ by side
 * (pharmacy or supplier), by business, by role and by whether the business is a test one, and the
 * tests send the same requests under different logins. Statuses, messages and written() together
 * show that a refusal is explained and leaves no row behind. The last test covers visibility:
 * which bid orders a supplier finds in its active list.
 */
#include <gtest/gtest.h>

#include "tests/server/bid_fixture.h"

namespace selvarinex::server::testing {
namespace {

class BidAccess : public BidTest {};

// Every step of bidding refused to the wrong side, the wrong business or the wrong role, with a
// message, and without a row written.
TEST_P(BidAccess, TheWrongCallerIsRefusedAndNothingIsWritten) {
  // Stocked by the test distributor as well, so its refusal further down cannot come from lacking
  // the product. The manufacturer holds none, which is the reason for its own 400.
  const Id product = biddableProduct("Amoxil 500");
  const Json order = bidOrderOf({product});
  const Id orderId = order["id"];
  const Id itemId = order["bid_items"][0]["id"];
  // A real bid has to exist, or the acceptance cases would be refused for an unknown bid and not
  // for the caller.
  const Id medisourceBid = bidId(itemId, 90.0);
  const std::string cashier = kCashier;  // POS only
  const std::string sales = newUser(kDistributor, "STOCK");

  // The calls are stored as functions and run later in the loop, after the snapshot; they refer to
  // the locals above, which live until the test ends.
  struct Case {
    std::string what;
    std::function<Answer()> call;
    int status;
  };
  // The statuses tell the refusals apart: 403 for the wrong side or role, 404 for another
  // pharmacy's bid or order, 400 for a supplier that may bid but not on this item, and 401 without
  // a token.
  const std::vector<Case> cases{
      {"a pharmacy placing a bid", [&] { return bid(itemId, 80.0, kOwner); }, 403},
      {"a distributor accepting", [&] { return accept(medisourceBid, kDistributor); }, 403},
      {"another pharmacy accepting", [&] { return accept(medisourceBid, kOtherOwner); }, 404},
      {"another pharmacy closing", [&] { return close(orderId, kOtherOwner); }, 404},
      {"a distributor closing", [&] { return close(orderId, kDistributor); }, 403},
      {"a distributor placing a bid order", [&] { return placeBidOrder(Json::array({bidItemJson(product, "Amoxil 500", 5)}), kDistributor); }, 403},
      {"a cashier placing a bid order", [&] { return placeBidOrder(Json::array({bidItemJson(product, "Amoxil 500", 5)}), cashier); }, 403},
      {"a manufacturer bidding without the product", [&] { return bid(itemId, 80.0, kManufacturer); }, 400},
      {"a distributor's stock keeper bidding", [&] { return bid(itemId, 80.0, sales); }, 403},
      {"a test distributor bidding on a real pharmacy", [&] { return bid(itemId, 80.0, kTestDistributor); }, 400},
      {"a pharmacy reading the active bid orders", [&] { return api().get("/bidding/active", token(kOwner)); }, 403},
      {"a distributor reading a pharmacy's bid orders", [&] { return api().get("/bidding/getMyBidOrders", token(kDistributor)); }, 403},
      {"a pharmacy reading placed bids", [&] { return api().get("/bidding/getMyBids", token(kOwner)); }, 403},
      {"nobody signed in", [&] { return api().get("/bidding/active"); }, 401},
  };
  // Taken after the setup has placed its bid order and bid, so that only the refused calls could
  // change it.
  const auto before = written();
  for (const auto& c : cases) {
    const Answer answer = c.call();
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    EXPECT_TRUE(answer.json().contains("message")) << c.what;
  }
  EXPECT_EQ(written(), before);
  // The same bid is accepted once its owner asks, which proves that the refusals came from the
  // caller and not from the state of the bid.
  EXPECT_EQ(accept(medisourceBid).status, 200) << "the owning pharmacy still can";
}

// A pharmacy that opens the suppliers' bidding, whatever its roles, is told where its own bid orders
// are, in words it can act on; a supplier opening a pharmacy's, where it bids.
TEST_P(BidAccess, TheWrongSideIsToldWhereItsBiddingIs) {
  const std::string toPharmacy = "Bid orders are answered by suppliers; a pharmacy places its own under Buy, My Bids";
  const std::string toSupplier = "Bid orders are placed by pharmacies; a supplier bids on them under Bidding";
  const std::string pharmacyStockKeeper = newUser(kOwner, "STOCK");
  const std::string supplierStockKeeper = newUser(kDistributor, "STOCK");
  // The message is a reference to one of the two strings above, which outlive the table.
  struct Case {
    std::string email;
    std::string path;
    const std::string& message;
  };
  // The cashier and the stock keepers have roles that would be refused anyway; they must still get
  // the message about the side, so the side has to be checked before the role.
  for (const Case& c : std::vector<Case>{{kOwner, "/bidding/active", toPharmacy},
                                         {kCashier, "/bidding/active", toPharmacy},
                                         {pharmacyStockKeeper, "/bidding/getMyBids", toPharmacy},
                                         {kDistributor, "/bidding/getMyBidOrders", toSupplier},
                                         {supplierStockKeeper, "/bidding/getReOrderProducts", toSupplier},
                                         {kManufacturer, "/bidding/getMyBidOrders", toSupplier}}) {
    // The cashier's request names the Westlands branch; the other callers send no branch.
    const Answer answer = api().get(c.path, token(c.email), c.email == kCashier ? std::optional(westlands()) : std::nullopt);
    EXPECT_EQ(answer.status, 403) << c.email << " " << c.path;
    EXPECT_EQ(answer.json()["message"], c.message) << c.email << " " << c.path;
  }
  // Within its side, a role that does not bid is told which roles do.
  const Answer stockKeeper = api().get("/bidding/active", token(supplierStockKeeper));
  EXPECT_EQ(stockKeeper.status, 403);
  // The same stock keeper was told about the side on the pharmacy's path; on the supplier's own
  // path the answer lists the roles instead.
  EXPECT_EQ(stockKeeper.json()["message"], "Your roles do not allow this; it takes one of ALL, ADMIN, MANAGE, SALES, BIDDING");
}

// A real distributor never sees a test pharmacy's bid order, nor a test distributor a real one's.
TEST_P(BidAccess, TestPharmaciesBidOrdersReachTestDistributorsOnly) {
  const Id product = biddableProduct("Amoxil 500");
  const Id real = bidOrderOf({product})["id"];
  // This order is placed while the second pharmacy still counts as real, and the business is
  // marked as a test one afterwards. The list therefore has to go by the flag at the time of
  // reading.
  const Id test = placeBidOrder(Json::array({bidItemJson(product, "Amoxil 500", 5)}), kOtherOwner).json()["id"];
  run("UPDATE businesses SET is_test = 1 WHERE id = " + std::to_string(businessOf(kOtherOwner)));
  const auto seen = [&](const std::string& email) {
    std::vector<Id> ids;
    for (const auto& order : api().get("/bidding/active", token(email)).json()) ids.push_back(order["id"]);
    return ids;
  };
  // Whole lists are compared, so each distributor must see its own kind of order and nothing else.
  EXPECT_EQ(seen(kDistributor), std::vector<Id>({real}));
  EXPECT_EQ(seen(kTestDistributor), std::vector<Id>({test}));
}

SELVARINEX_ON_BOTH_ENGINES(BidAccess);

}  // namespace
}  // namespace selvarinex::server::testing
