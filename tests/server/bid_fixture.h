#pragma once

// Bidding between the demo pharmacy (Uzima) and distributors: Medisource, a second real one made to
// measure (Pwani), and the test distributor. Products are stocked by the distributors that bid.

#include <string>
#include <vector>

#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {

inline constexpr const char* kSecondDistributor = "owner@pwani.example";

// An item of a new bid order as the bid creation screen sends it: the seven keys, in order.
Json bidItemJson(Id productId, const std::string& name, long long chosenQuantity);

class BidTest : public TradeTest {
 protected:
  void SetUp() override;

  // A product both distributors stock, so either may bid on it.
  Id biddableProduct(const std::string& name);

  Answer placeBidOrder(const Json& items, const std::string& email = kOwner);
  // A bid order of the pharmacy owner's branch asking for the products; gives the answer's record.
  Json bidOrderOf(const std::vector<Id>& products, long long quantity = 10);
  Answer bid(Id itemId, const Json& amount, const std::string& email = kDistributor);
  Id bidId(Id itemId, double amount, const std::string& email = kDistributor);
  Answer accept(Id bidId, const std::string& email = kOwner);
  Answer close(Id bidOrderId, const std::string& email = kOwner);

  // Rows of the bidding and order tables, to show that a refusal wrote nothing.
  std::vector<long long> written();
};

}  // namespace selvarinex::server::testing
