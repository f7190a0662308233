/*
 * Checks the pharmacy's end of bidding: placing a bid order, reading it back, and the proposals of
 * what to reorder. Bid orders are sent as lists of items, and the tests look at how the list is
 * validated, how repeated products are merged, and which keys and JSON kinds the records carry.
 * The same bids are read as the pharmacy and as a distributor, because a rival's amount is visible
 * to one and hidden from the other. Proposals are computed from the stock the tests put in the
 * owner's branch.
 */
#include <gtest/gtest.h>

#include "tests/server/bid_fixture.h"

namespace selvarinex::server::testing {
namespace {

class BidOrders : public BidTest {};

TEST_P(BidOrders, ARefusedBidOrderNamesTheItemAndWritesNothing) {
  const Id amoxil = biddableProduct("Amoxil 500");
  Json tooMany = Json::array();
  // All 501 entries are the same product. Repeats are merged into one item, so the limit of 500
  // has to apply to the list as sent, before merging.
  for (int i = 0; i < 501; ++i) tooMany.push_back(bidItemJson(amoxil, "Amoxil 500", 1));
  struct Case {
    std::string what;
    Json items;
    std::string message;
  };
  // In the unknown product case the first item is valid, so the whole list must be checked before
  // anything is stored. The last case sends an object where a list is expected.
  const std::vector<Case> cases{
      {"no quantity", Json::array({bidItemJson(amoxil, "Amoxil 500", 0)}), "Amoxil 500 must be 1 or more, not 0"},
      {"unknown product", Json::array({bidItemJson(amoxil, "Amoxil 500", 2), bidItemJson(999999, "Panadol", 2)}),
       "Panadol (product 999999) is not in the catalogue"},
      {"501 items", tooMany, "501, at most 500"},
      {"no items", Json::array(), "no items"},
      {"not a list", Json{{"product_id", amoxil}}, "list of items"},
  };
  for (const auto& c : cases) {
    const Answer answer = placeBidOrder(c.items);
    EXPECT_EQ(answer.status, 400) << c.what;
    EXPECT_NE(answer.body.find(c.message), std::string::npos) << c.what << ": " << answer.body;
  }
  // Checked once after the loop, so it covers all five refusals together.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM bid_orders"), 0);
}

// The merged item keeps the place of its first mention: 10 and 5 become 15 at the front, and the
// other product stays second with its 4.
TEST_P(BidOrders, AProductListedTwiceIsAskedForOnceWithTheUnitsSummed) {
  const Id amoxil = biddableProduct("Amoxil 500");
  const Id panadol = biddableProduct("Panadol");
  const Answer answer = placeBidOrder(Json::array({bidItemJson(amoxil, "Amoxil 500", 10),
                                                   bidItemJson(panadol, "Panadol", 4),
                                                   bidItemJson(amoxil, "Amoxil 500", 5)}));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json items = answer.json()["bid_items"];
  // The size is asserted first because the lines below index both items.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["product"]["id"], amoxil);
  EXPECT_EQ(items[0]["quantity"], 15);
  EXPECT_EQ(items[1]["product"]["id"], panadol);
  EXPECT_EQ(items[1]["quantity"], 4);
  EXPECT_EQ(answer.json()["status"], "ACTIVE");
}

// Keys and JSON kinds as the application's records take them: integers as integers, amounts with
// a fraction, "createdDate" in epoch ms, "createdBy" a name.
TEST_P(BidOrders, AnswersCarryTheRecordsKeysAndKinds) {
  const Id amoxil = biddableProduct("Amoxil 500");
  const Json placed = bidOrderOf({amoxil}, 12);
  const Id itemId = placed["bid_items"][0]["id"];
  // The order of these two bids matters: the checks below expect the 95.50 at index 0 and the
  // rival's bid at index 1.
  bidId(itemId, 95.5);
  bidId(itemId, 97.0, kSecondDistributor);

  const auto audited = [](const Json& record, const std::string& what) {
    EXPECT_TRUE(record["createdBy"].is_string()) << what;
    EXPECT_TRUE(record["createdDate"].is_number_integer()) << what;
    // The bound separates milliseconds from seconds: a current time in seconds is about a thousand
    // times too small to pass it.
    EXPECT_GT(record["createdDate"].get<long long>(), 1'500'000'000'000LL) << what;
    EXPECT_TRUE(record["lastModifiedDate"].is_number_integer()) << what;
    EXPECT_TRUE(record["id"].is_number_integer()) << what;
  };
  const Json mine = api().get("/bidding/getMyBidOrders", token(kOwner)).json();
  ASSERT_EQ(mine.size(), 1u);
  const Json& order = mine[0];
  audited(order, "bid order");
  EXPECT_EQ(order["business"]["name"], "Uzima Pharmacy");
  EXPECT_EQ(order["status"], "ACTIVE");
  const Json& item = order["bid_items"][0];
  audited(item, "item");
  EXPECT_EQ(item["product"]["name"], "Amoxil 500");
  EXPECT_TRUE(item["quantity"].is_number_integer());
  ASSERT_EQ(item["bids"].size(), 2u);
  for (const auto& bid : item["bids"]) {
    audited(bid, "bid");
    // The second bid is a whole 97, which must still be written with a fraction; a bare 97 would
    // be parsed as an integer and fail here.
    EXPECT_TRUE(bid["amount"].is_number_float()) << bid;
    EXPECT_EQ(bid["accepted"], false);
    EXPECT_TRUE(bid["placed_by"]["name"].is_string());
  }
  EXPECT_EQ(item["bids"][0]["amount"], 95.5);

  // A distributor sees its rivals' bids, but not their amounts.
  const Json active = api().get("/bidding/active", token(kDistributor)).json();
  ASSERT_EQ(active.size(), 1u);
  // Index 0 is this distributor's own bid, so its amount is shown. The rival's entry keeps its
  // place in the list, with null for the amount.
  EXPECT_EQ(active[0]["bid_items"][0]["bids"][0]["amount"], 95.5);
  EXPECT_TRUE(active[0]["bid_items"][0]["bids"][1]["amount"].is_null());

  const Json bids = api().get("/bidding/getMyBids", token(kDistributor)).json();
  ASSERT_EQ(bids.size(), 1u);
  audited(bids[0], "placed bid");
  std::vector<std::string> keys;
  // The Json type keeps keys in the order they arrive, so the comparison checks the order of the
  // keys as well as their names.
  for (const auto& [key, value] : bids[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate", "id",
                                            "amount", "accepted", "bidItem", "placed_by"}));
  EXPECT_EQ(bids[0]["amount"], 95.5);
  EXPECT_EQ(bids[0]["bidItem"]["product"]["id"], amoxil);
  EXPECT_EQ(bids[0]["bidItem"]["quantity"], 12);
  EXPECT_EQ(bids[0]["placed_by"]["name"], "Medisource Distributors");
}

// Held units count unexpired lines only; a product is proposed when they fall below its alert or
// desired quantity, with what it takes to reach the desired one.
TEST_P(BidOrders, ReorderProposalsAreTheProductsBelowTheirLevels) {
  const Id low = newProduct("Amoxil 500");
  const Id full = newProduct("Panadol");
  // Two live lines of 4 and 6 give the 10 units held, so the lines have to be summed before they
  // are compared with the levels.
  stockLine(low, 4, farFuture(), 100.0, std::nullopt, kOwner);
  stockLine(low, 6, farFuture(), 100.0, std::nullopt, kOwner);
  // Counting these 500 would lift the product far above its levels, and it would not be proposed
  // at all.
  stockLine(low, 500, server().clock().nowMs() - 1000, 100.0, std::nullopt, kOwner);  // expired
  // 60 held units are above the desired 50, so this product must be missing from the answer.
  stockLine(full, 60, farFuture(), 100.0, std::nullopt, kOwner);  // desired 50

  const Answer answer = api().get("/bidding/getReOrderProducts?aggregate=true", token(kOwner));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json proposals = answer.json();
  ASSERT_EQ(proposals.size(), 1u) << proposals;
  // 50 desired less 10 held gives the chosen 40. The record has the same seven keys that
  // bidItemJson sends, so a proposal has the shape of an item in a new bid order.
  EXPECT_EQ(proposals[0], (Json{{"product_id", low},
                                {"product_name", "Amoxil 500"},
                                {"product_alternative_names", Json::array()},
                                {"product_brand", "Acme"},
                                {"quantity", 10},
                                {"desired_quantity", 50},
                                {"chosen_quantity", 40}}));
}

SELVARINEX_ON_BOTH_ENGINES(BidOrders);

}  // namespace
}  // namespace selvarinex::server::testing
