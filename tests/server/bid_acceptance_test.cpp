/*
 * Follows bids from the moment they are placed until one is accepted or the bid order is closed.
 * The tests place a bid order as the pharmacy, bid on its items as one or more suppliers, then
 * accept or close through the HTTP API and check both the answers and the stored rows. Refusals
 * are checked by taking written() after the last expected change, making the calls that must fail,
 * and comparing it again, so a snapshot taken any earlier would differ for the wrong reason.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/bid_fixture.h"

namespace selvarinex::server::testing {
namespace {

class BidAcceptance : public BidTest {};

// A supplier holds one bid per item: bidding again returns the same id and replaces the amount, so
// the table keeps one row, and 85.25 is stored as 8525 cents.
TEST_P(BidAcceptance, ASecondBidChangesTheFirstAndTheAmountIsAPrice) {
  const Id itemId = bidOrderOf({biddableProduct("Amoxil 500")})["bid_items"][0]["id"];
  const Id first = bidId(itemId, 90.0);
  EXPECT_EQ(bidId(itemId, 85.25), first);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM bids"), 1);
  EXPECT_EQ(server().scalar("SELECT amount_cents FROM bids"), 8525);

  // The amount is Json and not a number so that the table can also send text such as "90".
  struct Case {
    Json amount;
    std::string message;
  };
  // The messages are fragments looked up in the raw body, where the quotes around 90 still carry
  // their JSON backslashes. Zero gets a message of its own, while a third decimal, a negative
  // number and text share one.
  for (const Case& c : std::vector<Case>{{0, "The bid on Amoxil 500 must be above 0, not 0"},
                                         {1.234, "at most two decimals, not 1.234"},
                                         {-5, "at most two decimals, not -5"},
                                         {"90", "at most two decimals, not \\\"90\\\""},
                                         {20'000'000, "above the highest allowed"}}) {
    const Answer answer = bid(itemId, c.amount);
    EXPECT_EQ(answer.status, 400) << c.amount;
    EXPECT_NE(answer.body.find(c.message), std::string::npos) << answer.body;
  }
  // None of the five refused amounts replaced the standing bid, so this is still the 85.25 from
  // above.
  EXPECT_EQ(server().scalar("SELECT amount_cents FROM bids"), 8525);
  // With a single item in the database, the id plus 1000 belongs to none, and an unknown item is a
  // 404 where a bad amount is a 400.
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
  // Two suppliers bid on the same item so that accepting one leaves a rival behind; the second
  // distributor's 80.50 is the price the order must carry.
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
  // The bid is a price per unit: 80.50 times the 12 units asked for gives 966.00.
  EXPECT_EQ(placed["payment_amount"], 966.0);
  // Only the item whose bid was accepted is ordered; the second product has no bid yet and must
  // not appear. The assertion stops the test before a line is looked up in an order of the wrong
  // size.
  ASSERT_EQ(placed["orderDetails"].size(), 1u);
  const Json line = lineOf(placed, amoxil);
  EXPECT_EQ(line["quantity"], 12);
  EXPECT_EQ(line["item_price"], 80.5);
  EXPECT_EQ(line["total_price"], 966.0);
  // The supplier reads the same order under its own login.
  EXPECT_EQ(this->order(orderId, kSecondDistributor)["order_status"], "PENDING");

  // The first record is enough, as each distributor has placed one bid at this point.
  const auto acceptedOf = [&](const std::string& email) {
    return api().get("/bidding/getMyBids", token(email)).json()[0]["accepted"];
  };
  EXPECT_EQ(acceptedOf(kSecondDistributor), true);
  EXPECT_EQ(acceptedOf(kDistributor), false);

  // Taken after the acceptance, so the new order and the accepted bid belong to the baseline. A
  // late bid that got through would alter the sum of amounts, and a second acceptance would add an
  // accepted bid and an order.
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

// The bidder sold its units meanwhile: accepting now would place an order its answer must refuse,
// so the acceptance is refused with the figures, and the pharmacy can look at another bid.
TEST_P(BidAcceptance, TheBidderMustHoldTheItemsQuantityInUnexpiredLinesAtAcceptance) {
  // Uses newProduct and not biddableProduct, which would give the bidder 1000 units and hide the
  // shortage.
  const Id amoxil = newProduct("Amoxil 500");
  const Id live = stockLine(amoxil, 12, farFuture(), 100.0, std::nullopt, kSecondDistributor);
  // This line expired a second ago. If its 50 units counted, the bidder would hold 62 and the
  // acceptance for 40 would wrongly pass.
  stockLine(amoxil, 50, server().clock().nowMs() - 1000, 100.0, std::nullopt, kSecondDistributor);
  const Id itemId = bidOrderOf({amoxil}, 40)["bid_items"][0]["id"];
  // The bid is taken even though the unexpired line covers 12 of the 40 units; the shortage is
  // reported when the pharmacy accepts.
  const Id offered = bidId(itemId, 80.0, kSecondDistributor);

  const auto before = written();
  const Answer fewer = accept(offered);
  EXPECT_EQ(fewer.status, 400) << fewer.body;
  EXPECT_EQ(fewer.json()["message"], "Pwani Medical Supplies holds 12 of Amoxil 500 now, not 40");
  // The refusal must quote the stock at the time of the call, so selling out changes the figure
  // from 12 to 0. The update leaves written() alone, since that does not look at stock.
  run("UPDATE stock SET quantity = 0 WHERE id = " + std::to_string(live));
  const Answer none = accept(offered);
  EXPECT_EQ(none.status, 400) << none.body;
  EXPECT_EQ(none.json()["message"], "Pwani Medical Supplies holds 0 of Amoxil 500 now, not 40");
  EXPECT_EQ(written(), before);

  // Two live lines that together hold the quantity will do.
  run("UPDATE stock SET quantity = 25 WHERE id = " + std::to_string(live));
  // 25 and 15 make exactly the 40 asked for, in lines with different expiry dates, so the check
  // has to sum the lines and accept an equal quantity.
  stockLine(amoxil, 15, farFuture() + 1000, 100.0, std::nullopt, kSecondDistributor);
  const Answer accepted = accept(offered);
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  EXPECT_EQ(lineOf(this->order(accepted.json()["id"], kOwner), amoxil)["quantity"], 40);
}

// Every supplier type bids: a manufacturer sees the bid order, bids, and answers the order its
// accepted bid placed from its own stock.
TEST_P(BidAcceptance, AManufacturerBidsAndAnswersTheOrderItsBidPlaced) {
  const Id amoxil = newProduct("Amoxil 500");
  // Stocked by hand because biddableProduct supplies distributors only.
  const Id line = stockLine(amoxil, 100, farFuture(), 100.0, std::nullopt, kManufacturer);
  const Json asked = bidOrderOf({amoxil}, 30);
  const Answer active = api().get("/bidding/active", token(kManufacturer));
  ASSERT_EQ(active.status, 200) << active.body;
  ASSERT_EQ(active.json().size(), 1u);
  EXPECT_EQ(active.json()[0]["id"], asked["id"]);

  const Id offered = bidId(asked["bid_items"][0]["id"], 75.0, kManufacturer);
  const Answer mine = api().get("/bidding/getMyBids", token(kManufacturer));
  ASSERT_EQ(mine.status, 200) << mine.body;
  EXPECT_EQ(mine.json()[0]["id"], offered);
  const Answer accepted = accept(offered);
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  const Id orderId = accepted.json()["id"];
  EXPECT_EQ(accepted.json()["ordered_to"]["name"], "Kilele Pharmaceuticals");
  // 30 units at the bid's 75.00 make 2250.00; the stock line's own price of 100.00 plays no part.
  EXPECT_EQ(accepted.json()["payment_amount"], 2250.0);
  EXPECT_EQ(setStatus(orderId, Json{{"order_status", "ACCEPTED"}}, kManufacturer).status, 200);
  // Accepting the order takes its 30 units from the manufacturer's line of 100.
  EXPECT_EQ(quantityOf(line), 70);
}

// Once closed, a bid order refuses closing again, a new bid, a changed bid and an acceptance, each
// with 409 and without a write.
TEST_P(BidAcceptance, AClosedBidOrderTakesNoBidsNorAcceptances) {
  const Json order = bidOrderOf({biddableProduct("Amoxil 500")});
  const Id orderId = order["id"];
  const Id itemId = order["bid_items"][0]["id"];
  const Id offered = bidId(itemId, 90.0);
  const Answer closed = close(orderId);
  ASSERT_EQ(closed.status, 200) << closed.body;
  EXPECT_EQ(closed.json()["status"], "CLOSED");

  // Taken after the close, because written() counts closed bid orders.
  const auto before = written();
  const Answer again = close(orderId);
  EXPECT_EQ(again.status, 409);
  EXPECT_NE(again.body.find("already CLOSED"), std::string::npos) << again.body;
  const Answer late = bid(itemId, 80.0, kSecondDistributor);
  EXPECT_EQ(late.status, 409);
  EXPECT_NE(late.body.find("Amoxil 500"), std::string::npos) << late.body;
  // This supplier already has a bid of 90.00 on the item, so a call that got through would change
  // an amount and not add a row; the sum in written() would show it.
  EXPECT_EQ(bid(itemId, 70.0).status, 409);
  EXPECT_EQ(accept(offered).status, 409);
  EXPECT_EQ(written(), before);
}

// Two users of the pharmacy accepting rival bids of one item at once: one order, one accepted bid.
TEST_P(BidAcceptance, OfTwoAcceptancesRacingForAnItemOneWins) {
  constexpr int kRounds = 4;
  // Both tokens are obtained before any thread starts, so that signing in does not spread the two
  // requests apart.
  const std::string users[] = {token(kOwner), token(newUser(kOwner, "BIDDING"))};
  for (int round = 0; round < kRounds; ++round) {
    const Id itemId = bidOrderOf({biddableProduct("Amoxil " + std::to_string(round))})["bid_items"][0]["id"];
    const Id bids[] = {bidId(itemId, 90.0), bidId(itemId, 91.0, kSecondDistributor)};
    std::atomic<int> won{0}, lost{0}, other{0};
    // Both threads spin on this flag until it is set, which brings their requests as close
    // together as possible. Without it the first could finish before the second thread exists.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while the threads run; the rest
    // is captured by reference and must outlive them.
    for (int i = 0; i < 2; ++i)
      threads.emplace_back([&, i] {
        // Each thread has its own client, so the requests do not share one client object.
        ApiClient client(server().port());
        while (!go) std::this_thread::yield();
        const Answer answer = client.post("/bidding/acceptBid/" + std::to_string(bids[i]), std::nullopt, users[i]);
        (answer.status == 200 ? won : answer.status == 409 ? lost : other)++;
      });
    go = true;
    // Joining comes before the counters are read and before the locals the threads refer to go out
    // of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(other, 0);
  }
  // Across the four rounds there must be four accepted bids and four orders, which also catches a
  // loser that answered 409 but still wrote something.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM bids WHERE accepted = 1"), kRounds);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders"), kRounds);
}

SELVARINEX_ON_BOTH_ENGINES(BidAcceptance);

}  // namespace
}  // namespace selvarinex::server::testing
