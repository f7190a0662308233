/*
 * Checks the bidding part of the seeded demo data: the pharmacy's bid orders, the distributors
 * that bid on them, and the order that an accepted bid led to. The data is read through the API
 * first, and the id of the accepted bid found there is then used to check the database rows
 * directly.
 */
#include <gtest/gtest.h>
#include <set>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class BidDemo : public ServerTest {
 protected:
  // The server starts with the full demo data, so the test reads what is there and places nothing
  // itself.
  TestServerOptions serverOptions() const override { return {.seedDemo = true}; }
};

// Uzima Main's bid orders as the demo shows them, through the requests the screens send.
TEST_P(BidDemo, UzimaMainAsksAndTwoRealDistributorsBid) {
  const Json orders = api().get("/bidding/getMyBidOrders", api().tokenFor("owner@uzima.example")).json();
  // Anything that is not ACTIVE is counted as closed, so an unexpected status would break the
  // closed count.
  int active = 0, closed = 0;
  std::set<std::string> bidders;
  // Zero stands for no accepted bid found; the assertion below stops the test before the query
  // would search for it.
  Id acceptedBid = 0;
  for (const auto& order : orders) {
    (order["status"] == "ACTIVE" ? active : closed)++;
    for (const auto& item : order["bid_items"])
      for (const auto& bid : item["bids"]) {
        bidders.insert(bid["placed_by"]["name"].get<std::string>());
        EXPECT_FALSE(bid["placed_by"]["test"].get<bool>());
        if (bid["accepted"] == true) acceptedBid = bid["id"];
      }
  }
  EXPECT_GE(active, 3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(bidders, (std::set<std::string>{"Medisource Distributors", "Pwani Medical Supplies"}));
  ASSERT_NE(acceptedBid, 0);

  // The accepted bid's order waits for Medisource's answer, at the bid's price.
  const Json placed = api().get("/bidding/getMyBids", api().tokenFor("owner@medisource.example")).json();
  // One row must link the bid to a pending order that went to the bidder, with the total equal to
  // price times quantity in cents. A bid of 8050 on 12 units, for example, needs 96600.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders o JOIN bids b ON b.order_id = o.id"
                            " WHERE o.order_status = 'PENDING' AND b.accepted = 1 AND b.id = " +
                            std::to_string(acceptedBid) +
                            " AND o.ordered_to = b.business_id AND o.payment_amount_cents ="
                            " (SELECT b.amount_cents * i.quantity FROM bid_items i WHERE i.id = b.bid_item_id)"),
            1);
  EXPECT_FALSE(placed.empty());
  api().signIn("owner@pwani.example", kDemoPassword);
}

SELVARINEX_ON_BOTH_ENGINES(BidDemo);

}  // namespace
}  // namespace selvarinex::server::testing
