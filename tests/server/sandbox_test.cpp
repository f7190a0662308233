/*
 * Sets up one real and one test side that both have bids, then checks what each side can list and
 * which trades across or within the sides go through. The setup depends on its order: a real
 * distributor bids on a pharmacy that is turned into a test business only afterwards, which leaves
 * a bid crossing the line. The lists are read before the trades, because the trades that succeed
 * place an order and accept a bid.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/server/bid_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Test businesses are a sandbox: every list a business reads of the other side, and every trade
// with it, stays on its own side of the line. Real: Uzima (pharmacy), Medisource and Pwani
// (distributors). Test: Baraka (pharmacy, marked test after it asked for bids) and Testline.
class Sandbox : public BidTest {
 protected:
  // Keeps the order and the repeats of the list, so comparing with an expected vector checks both.
  // A value that is not a string throws and fails the test.
  static std::vector<std::string> namesOf(const Json& list, const char* key) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry[key]);
    return names;
  }
  // One name for each bid order: a pharmacy with two open bid orders would appear twice.
  static std::vector<std::string> pharmaciesIn(const Json& bidOrders) {
    std::vector<std::string> names;
    for (const auto& order : bidOrders) names.push_back(order["business"]["name"]);
    return names;
  }
  // Who bid, over every item of every bid order of a list.
  static std::vector<std::string> biddersIn(const Json& bidOrders) {
    // A distributor appears once for each bid, so one that bid on two items is listed twice.
    std::vector<std::string> names;
    for (const auto& order : bidOrders)
      for (const auto& item : order["bid_items"])
        for (const auto& bid : item["bids"]) names.push_back(bid["placed_by"]["name"]);
    return names;
  }
  // A refused request is recorded as a failure and read as an empty list, so the remaining lists
  // are still checked. None of the expected lists is empty, so the comparison fails as well.
  Json list(const std::string& path, const std::string& email) {
    const Answer answer = api().get(path, token(email));
    EXPECT_EQ(answer.status, 200) << path << " as " << email << ": " << answer.body;
    return answer.status == 200 ? answer.json() : Json::array();
  }
};

TEST_P(Sandbox, EveryListAndTradeStaysOnItsSideOfTheLine) {
  const Id product = biddableProduct("Amoxil 500");
  // Both pharmacies ask for the same product, so the lists cannot be told apart by product, only
  // by who asked.
  const Json realOrder = bidOrderOf({product});
  const Id realItem = realOrder["bid_items"][0]["id"];
  const Answer asked = placeBidOrder(Json::array({bidItemJson(product, "Amoxil 500", 5)}), kOtherOwner);
  ASSERT_EQ(asked.status, 200) << asked.body;
  const Id testItem = asked.json()["bid_items"][0]["id"];
  // Medisource bid while Baraka was still a real business; then Baraka became a test business.
  const Id crossedBid = bidId(testItem, 90.0);
  // Has to come after the crossed bid and before the test distributor's. From here on a bid by
  // Medisource on this item is refused, as the trades below show.
  run("UPDATE businesses SET is_test = 1 WHERE id = " + std::to_string(businessOf(kOtherOwner)));
  const Id testBid = bidId(testItem, 95.0, kTestDistributor);
  // Medisource has now placed two bids, this one and the crossed one. Only this one may appear
  // among its own bids.
  const Id realBid = bidId(realItem, 90.0);
  const std::string catalogue = "/stock/distributor/";
  const std::string medisource = catalogue + std::to_string(businessOf(kDistributor));
  const std::string testline = catalogue + std::to_string(businessOf(kTestDistributor));

  // The names are fetched by a function that runs in the loop below, so a wrong list is reported
  // with its description. The functions capture this test's variables by reference and are called
  // while those still exist.
  struct Seen {
    std::string what;
    std::function<std::vector<std::string>()> names;
    std::vector<std::string> expected;
  };
  const std::vector<Seen> lists{
      {"distributors of a real pharmacy", [&] { return namesOf(list("/users/distributors", kOwner), "business_name"); },
       {"Medisource Distributors", "Pwani Medical Supplies"}},
      {"distributors of a test pharmacy",
       [&] { return namesOf(list("/users/distributors", kOtherOwner), "business_name"); },
       {"Testline Pharma Supplies"}},
      {"active bid orders for a real distributor",
       [&] { return pharmaciesIn(list("/bidding/active", kDistributor)); },
       {"Uzima Pharmacy"}},
      {"active bid orders for a test distributor",
       [&] { return pharmaciesIn(list("/bidding/active", kTestDistributor)); },
       {"Baraka Chemists"}},
      {"bids on a test pharmacy's bid order", [&] { return biddersIn(list("/bidding/getMyBidOrders", kOtherOwner)); },
       {"Testline Pharma Supplies"}},
      {"bids a test distributor sees", [&] { return biddersIn(list("/bidding/active", kTestDistributor)); },
       {"Testline Pharma Supplies"}},
      {"bids a real distributor placed",
       [&] {
         // Compares ids instead of names: both bids come from the same distributor, and only the
         // id tells the real one from the crossed one.
         std::vector<std::string> ids;
         for (const auto& bid : list("/bidding/getMyBids", kDistributor)) ids.push_back(std::to_string(bid["id"].get<Id>()));
         return ids;
       },
       {std::to_string(realBid)}},
  };
  for (const auto& seen : lists) EXPECT_EQ(seen.names(), seen.expected) << seen.what;

  // Catalogues and trades: across the line refused, within it taken.
  struct Trade {
    std::string what;
    std::function<Answer()> call;
    // Across the line a catalogue answers 404, as if it did not exist, while an order, a bid or an
    // acceptance is refused with 400.
    int status;
  };
  // The calls run in this order. The crossed bid is tried before the test bid on the same item is
  // accepted, so its refusal cannot come from the item having been awarded already.
  const std::vector<Trade> trades{
      {"a real pharmacy reading a test catalogue", [&] { return api().get(testline, token(kOwner)); }, 404},
      {"a test pharmacy reading a real catalogue", [&] { return api().get(medisource, token(kOtherOwner)); }, 404},
      {"a real pharmacy ordering from a test distributor",
       [&] { return place(placeBody(businessOf(kTestDistributor), {{product, 1, 100.0, 0.0}})); }, 400},
      {"a test pharmacy ordering from a real distributor",
       [&] { return place(placeBody(businessOf(kDistributor), {{product, 1, 100.0, 0.0}}), kOtherOwner); }, 400},
      {"a test distributor bidding on a real pharmacy", [&] { return bid(realItem, 80.0, kTestDistributor); }, 400},
      {"a real distributor bidding on a test pharmacy", [&] { return bid(testItem, 80.0); }, 400},
      {"a test pharmacy accepting a real distributor's bid", [&] { return accept(crossedBid, kOtherOwner); }, 400},
      {"a real pharmacy reading a real catalogue", [&] { return api().get(medisource, token(kOwner)); }, 200},
      {"a test pharmacy reading a test catalogue", [&] { return api().get(testline, token(kOtherOwner)); }, 200},
      {"a test pharmacy ordering from a test distributor",
       [&] { return place(placeBody(businessOf(kTestDistributor), {{product, 1, 100.0, 0.0}}), kOtherOwner); }, 200},
      {"a test pharmacy accepting a test distributor's bid", [&] { return accept(testBid, kOtherOwner); }, 200},
  };
  for (const auto& trade : trades) {
    const Answer answer = trade.call();
    EXPECT_EQ(answer.status, trade.status) << trade.what << ": " << answer.body;
    // A 400 could also come from a malformed body. The word "test" in the answer shows that the
    // request was refused because of the line between the sides.
    if (answer.status == 400) {
      EXPECT_NE(answer.body.find("test"), std::string::npos) << trade.what << ": " << answer.body;
    }
  }
  // Neither the refused order nor the refused acceptance may leave a row behind. The real pharmacy
  // only reads Medisource's catalogue here, so the right count is zero.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders WHERE ordered_to = " +
                            std::to_string(businessOf(kDistributor))),
            0);
}

SELVARINEX_ON_BOTH_ENGINES(Sandbox);

}  // namespace
}  // namespace selvarinex::server::testing
