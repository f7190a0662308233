#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/bid_fixture.h"

namespace selvarinex::server::testing {
namespace {

class BidAcceptance : public BidTest {};

TEST_P(BidAcceptance, ASecondBidChangesTheFirstAndTheAmountIsAPrice) {
  const Id itemId = bidOrderOf({biddableProduct("Amoxil 500")})["bid_items"][0]["id"];
  const Id first = bidId(itemId, 90.0);
  EXPECT_EQ(bidId(itemId, 85.25), first);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM bids"), 1);
  EXPECT_EQ(server().scalar("SELECT amount_cents FROM bids"), 8525);

  struct Case {
    Json amount;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{0, "The bid on Amoxil 500 must be above 0, not 0"},
                                         {1.234, "at most two decimals, not 1.234"},
                                         {-5, "at most two decimals, not -5"},
                                         {"90", "at most two decimals, not \\\"90\\\""},
                                         {20'000'000, "above the highest allowed"}}) {
    const Answer answer = bid(itemId, c.amount);
    EXPECT_EQ(answer.status, 400) << c.amount;
    EXPECT_NE(answer.body.find(c.message), std::string::npos) << answer.body;
  }
  EXPECT_EQ(server().scalar("SELECT amount_cents FROM bids"), 8525);
  const Answer unknown = bid(itemId + 1000, 90.0);
  EXPECT_EQ(unknown.status, 404) << unknown.body;
}

// The accepted bid becomes a PENDING order with the bidder, read back as the orders records read
// it; the rival bid stays not accepted, and no one bids on the item any more.
TEST_P(BidAcceptance, AnAcceptedBidPlacesAPendingOrderWithTheBidder) {
  const Id amoxil = biddableProduct("Amoxil 500");
  const Id panadol = biddableProduct("Panadol");
  const Json order = bidOrderOf({amoxil, panadol}, 12);
  const Id amoxilItem = order["bid_items"][0]["id"];
  const Id panadolItem = order["bid_items"][1]["id"];
  const Id lower = bidId(amoxilItem, 80.5, kSecondDistributor);
  const Id higher = bidId(amoxilItem, 90.0);

  const Answer accepted = accept(lower);
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  const Id orderId = accepted.json()["id"];
  const Json placed = this->order(orderId, kOwner);
  EXPECT_EQ(placed["order_status"], "PENDING");
  EXPECT_EQ(placed["ordered_by"]["name"], "Uzima Pharmacy");
  EXPECT_EQ(placed["ordered_to"]["name"], "Pwani Medical Supplies");
  EXPECT_EQ(placed["branch"]["id"], branchOf(kOwner));
  EXPECT_EQ(placed["payment_type"], "CEDIT");
  EXPECT_EQ(placed["payment_amount"], 966.0);
  ASSERT_EQ(placed["orderDetails"].size(), 1u);
  const Json line = lineOf(placed, amoxil);
  EXPECT_EQ(line["quantity"], 12);
  EXPECT_EQ(line["item_price"], 80.5);
  EXPECT_EQ(line["total_price"], 966.0);
  EXPECT_EQ(this->order(orderId, kSecondDistributor)["order_status"], "PENDING");

  const auto acceptedOf = [&](const std::string& email) {
    return api().get("/bidding/getMyBids", token(email)).json()[0]["accepted"];
  };
  EXPECT_EQ(acceptedOf(kSecondDistributor), true);
  EXPECT_EQ(acceptedOf(kDistributor), false);

  const auto before = written();
  EXPECT_EQ(bid(amoxilItem, 70.0).status, 409);
  EXPECT_EQ(accept(higher).status, 409);
  EXPECT_EQ(written(), before);

  // The order stays ACTIVE while Panadol has no accepted bid, and closes with it.
  const auto status = [&] { return api().get("/bidding/getMyBidOrders", token(kOwner)).json()[0]["status"]; };
  EXPECT_EQ(status(), "ACTIVE");
  ASSERT_EQ(accept(bidId(panadolItem, 50.0)).status, 200);
  EXPECT_EQ(status(), "CLOSED");
  EXPECT_TRUE(api().get("/bidding/active", token(kDistributor)).json().empty());
}

TEST_P(BidAcceptance, AClosedBidOrderTakesNoBidsNorAcceptances) {
  const Json order = bidOrderOf({biddableProduct("Amoxil 500")});
  const Id orderId = order["id"];
  const Id itemId = order["bid_items"][0]["id"];
  const Id offered = bidId(itemId, 90.0);
  const Answer closed = close(orderId);
  ASSERT_EQ(closed.status, 200) << closed.body;
  EXPECT_EQ(closed.json()["status"], "CLOSED");

  const auto before = written();
  const Answer again = close(orderId);
  EXPECT_EQ(again.status, 409);
  EXPECT_NE(again.body.find("already CLOSED"), std::string::npos) << again.body;
  const Answer late = bid(itemId, 80.0, kSecondDistributor);
  EXPECT_EQ(late.status, 409);
  EXPECT_NE(late.body.find("Amoxil 500"), std::string::npos) << late.body;
  EXPECT_EQ(bid(itemId, 70.0).status, 409);
  EXPECT_EQ(accept(offered).status, 409);
  EXPECT_EQ(written(), before);
}

// Two users of the pharmacy accepting rival bids of one item at once: one order, one accepted bid.
TEST_P(BidAcceptance, OfTwoAcceptancesRacingForAnItemOneWins) {
  constexpr int kRounds = 4;
  const std::string users[] = {token(kOwner), token(newUser(kOwner, "BIDDING"))};
  for (int round = 0; round < kRounds; ++round) {
    const Id itemId = bidOrderOf({biddableProduct("Amoxil " + std::to_string(round))})["bid_items"][0]["id"];
    const Id bids[] = {bidId(itemId, 90.0), bidId(itemId, 91.0, kSecondDistributor)};
    std::atomic<int> won{0}, lost{0}, other{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
      threads.emplace_back([&, i] {
        ApiClient client(server().port());
        while (!go) std::this_thread::yield();
        const Answer answer = client.post("/bidding/acceptBid/" + std::to_string(bids[i]), std::nullopt, users[i]);
        (answer.status == 200 ? won : answer.status == 409 ? lost : other)++;
      });
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(other, 0);
  }
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM bids WHERE accepted = 1"), kRounds);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders"), kRounds);
}

SELVARINEX_ON_BOTH_ENGINES(BidAcceptance);

}  // namespace
}  // namespace selvarinex::server::testing
