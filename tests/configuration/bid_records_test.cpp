/*
 * Covers bid orders with their items, placed bids and reorder proposals, read from JSON and
 * written back. Builder functions supply a valid record and, for orders and bids, apply an
 * optional edit, so a test changes just the detail it is about. The bids inside an order stay raw
 * JSON there and are checked for kind when one is handed to MyPlacedBidDetailsData. List readers
 * are all or nothing: one bad entry throws, and the good ones before it are not returned.
 */
#include "configuration/src/bidding/bid_order_details_data.h"
#include "configuration/src/bidding/my_placed_bid_details_data.h"
#include "configuration/src/bidding/order_bid_item.h"
#include "configuration/src/bidding/pharma_bid_item_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A bid order of the pharmacy's list as the backend answers it; `adjust` edits it.
Json bidOrderJson(const std::function<void(Json&)>& adjust = {}) {
  // Item 40 has a product and one bid while item 41 has neither, so the same sample covers full
  // and sparse items.
  Json order = Json::parse(R"({
    "createdBy": "Amina Otieno", "createdDate": 1714595400000, "lastModifiedBy": null, "lastModifiedDate": 1714595400000,
    "id": 12,
    "business": {"id": 3, "name": "Uzima Pharmacy", "address": "Moi Avenue", "type": "PHARMACY"},
    "status": "ACTIVE",
    "bid_items": [
      {"id": 40, "quantity": 60,
       "product": {"id": 300, "name": "Amoxil 500", "brand": "GSK", "strength": ["500 MG"]},
       "bids": [{"id": 7, "amount": 250.0, "accepted": false,
                 "placed_by": {"id": 21, "name": "Medisource"}}]},
      {"id": 41, "quantity": 10}
    ]
  })");
  // The default argument is an empty std::function, which tests as false; calling it would throw
  // std::bad_function_call.
  if (adjust) adjust(order);
  return order;
}

// Gives the names in the order the object holds them, so comparing the vectors checks order as
// well as presence.
std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [key, value] : object.items()) names.push_back(key);
  return names;
}

TEST(BidOrderDetailsData, ReadsAnOrderWithItsPharmacyItemsAndBids) {
  const auto order = BidOrderDetailsData::fromJson(bidOrderJson());
  EXPECT_EQ(order.id, 12);
  // The date is kept as the JSON value it came as: a number here, while a text stays a text in the
  // createdDateAsDigitsKeptAsText case.
  EXPECT_EQ(order.createdDate, Json(1714595400000));
  EXPECT_EQ(order.status, QString("ACTIVE"));
  ASSERT_TRUE(order.business.has_value());
  EXPECT_EQ(order.business->address, QString("Moi Avenue"));
  // Asserted, not just expected, because the lines below index into the list and a shorter one
  // would be read past its end.
  ASSERT_EQ(order.bidItems.size(), 2u);
  EXPECT_EQ(order.bidItems[0].product->name, QString("Amoxil 500"));
  EXPECT_EQ(order.bidItems[0].bidCount(), 1);
  // A bid is converted at this point and not while the order is read, so a bid of the wrong kind
  // would fail here.
  const auto bid = MyPlacedBidDetailsData::fromJson(order.bidItems[0].bids[0]);
  EXPECT_EQ(bid.amount, 250.0);
  EXPECT_EQ(bid.placedBy->name, QString("Medisource"));
  EXPECT_FALSE(order.bidItems[1].product.has_value());
}

struct OrderCase {
  // Becomes the suffix of the test name, so it must be unique in the suite and made of letters,
  // digits or underscores.
  const char* name;
  std::function<void(Json&)> adjust;
  // Holds the expectations for the case, run on the order after `adjust` has changed its JSON and
  // the reader has accepted it.
  std::function<void(const BidOrderDetailsData&)> check;
};

// Has no members of its own; it exists to pass the case to the test through GetParam().
class BidOrderReading : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BidOrderReading, Converts) { GetParam().check(BidOrderDetailsData::fromJson(bidOrderJson(GetParam().adjust))); }

// These edits must still convert. Missing bid_items gives an empty list, and an item without bids
// counts 0. The array [1, "x", {}] counts 3, which shows that bids are counted without being
// converted.
INSTANTIATE_TEST_SUITE_P(
    Values, BidOrderReading,
    ::testing::Values(
        OrderCase{"noItemsKey", [](Json& o) { o.erase("bid_items"); },
                  [](const BidOrderDetailsData& o) { EXPECT_TRUE(o.bidItems.empty()); }},
        OrderCase{"nullBusiness", [](Json& o) { o["business"] = nullptr; },
                  [](const BidOrderDetailsData& o) { EXPECT_FALSE(o.business.has_value()); }},
        OrderCase{"itemWithoutBidsCountsNone", [](Json& o) { o["bid_items"][0].erase("bids"); },
                  [](const BidOrderDetailsData& o) { EXPECT_EQ(o.bidItems[0].bidCount(), 0); }},
        OrderCase{"bidsOfAnyShapeAreCounted", [](Json& o) { o["bid_items"][0]["bids"] = Json::parse(R"([1, "x", {}])"); },
                  [](const BidOrderDetailsData& o) { EXPECT_EQ(o.bidItems[0].bidCount(), 3); }},
        OrderCase{"createdDateAsDigitsKeptAsText", [](Json& o) { o["createdDate"] = "1714595400000"; },
                  [](const BidOrderDetailsData& o) { EXPECT_EQ(o.createdDate, Json("1714595400000")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Values of the wrong kind fail the record, and a list holding it fails whole.
TEST(BidOrderDetailsData, AWrongKindFailsTheWholeList) {
  // Each edit breaks one place and leaves the rest valid: a stray 5 among the items, an object
  // where a list belongs, a quantity of 60.0 instead of 60, an id as text, a business as text.
  const std::vector<std::function<void(Json&)>> faults = {
      [](Json& o) { o["bid_items"] = Json::parse(R"([{"id": 40}, 5])"); },
      [](Json& o) { o["bid_items"] = Json::object(); },
      [](Json& o) { o["bid_items"][0]["bids"] = Json::object(); },
      [](Json& o) { o["bid_items"][0]["quantity"] = 60.0; },
      [](Json& o) { o["id"] = "12"; },
      [](Json& o) { o["business"] = "Uzima"; },
  };
  for (std::size_t i = 0; i < faults.size(); ++i) {
    // The intact order comes first, so a reader that stopped at the fault and returned what it had
    // so far would fail the test.
    const Json list = Json::array({bidOrderJson(), bidOrderJson(faults[i])});
    EXPECT_THROW(BidOrderDetailsData::fromSidApi(list), JsonTypeError) << i;
    // The same fault has to survive the trip through text. It does for 60.0 too, as dump() writes
    // the fraction and the parser reads it back as floating point.
    EXPECT_THROW(BidOrderDetailsData::listFromAnswer(QByteArray::fromStdString(list.dump())), JsonTypeError) << i;
  }
  // A single object is not taken as a list of one, or as an empty list.
  EXPECT_THROW(BidOrderDetailsData::fromSidApi(Json::object()), JsonTypeError);
}

TEST(BidOrderDetailsData, ListsKeepTheBackendsOrderFromTreeAndText) {
  // Id 9 marks the first entry and the unedited sample keeps 12, so a swap of the two would show.
  const Json list = Json::array({bidOrderJson([](Json& o) { o["id"] = 9; }), bidOrderJson()});
  const auto fromTree = BidOrderDetailsData::fromSidApi(list);
  const auto fromText = BidOrderDetailsData::listFromAnswer(QByteArray::fromStdString(list.dump()));
  ASSERT_EQ(fromTree.size(), 2);
  ASSERT_EQ(fromText.size(), 2);
  EXPECT_EQ(fromTree[0].id, 9);
  EXPECT_EQ(fromText[0].id, 9);
  EXPECT_EQ(fromText[1].bidItems[0].bidCount(), 1);
}

TEST(BidOrderDetailsData, WritesItsKeysInOrderWithoutTheItemsProducts) {
  const Json written = BidOrderDetailsData::fromJson(bidOrderJson()).toJson();
  EXPECT_EQ(keys(written), (std::vector<std::string>{"createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate",
                                                     "id", "business", "status", "bid_items"}));
  EXPECT_EQ(written["business"]["name"], "Uzima Pharmacy");
  // The item was read with product 300, but no product key is written, so an order read back from
  // this output has lost its products. The four created and modified keys appear although the
  // source item had none.
  const Json& item = written["bid_items"][0];
  EXPECT_EQ(keys(item), (std::vector<std::string>{"createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate",
                                                  "id", "quantity", "bids"}));
  // Compared as text because 250 and 250.0 are equal as numbers. The fraction matters: the bid
  // reader refuses an amount of 250.
  EXPECT_EQ(item["bids"][0]["amount"].dump(), "250.0");

  // An empty object is a valid order. Missing single values are written as null, but missing items
  // as an empty array.
  const Json bare = BidOrderDetailsData::fromJson(Json::object()).toJson();
  EXPECT_TRUE(bare["business"].is_null());
  EXPECT_TRUE(bare["id"].is_null());
  EXPECT_EQ(bare["bid_items"], Json::array());
}

Json placedBidJson(const std::function<void(Json&)>& adjust = {}) {
  Json bid = Json::parse(R"({
    "createdBy": "Juma Kariuki", "createdDate": 1714595400000, "lastModifiedBy": null, "lastModifiedDate": null,
    "id": 7, "amount": 250.0, "accepted": true,
    "bidItem": {"id": 40, "quantity": 60, "product": {"id": 300, "name": "Amoxil 500"}},
    "placed_by": {"id": 21, "name": "Medisource", "type": "DISTRIBUTOR"}
  })");
  if (adjust) adjust(bid);
  return bid;
}

TEST(MyPlacedBidDetailsData, ReadsAndWritesABid) {
  const auto bid = MyPlacedBidDetailsData::fromJson(placedBidJson());
  EXPECT_EQ(bid.amount, 250.0);
  EXPECT_EQ(bid.accepted, true);
  // The item is kept as JSON and read by key, unlike placedBy, which is converted to a record of
  // its own.
  EXPECT_EQ(bid.bidItem["quantity"], 60);
  EXPECT_EQ(bid.placedBy->name, QString("Medisource"));
  const Json written = bid.toJson();
  EXPECT_EQ(keys(written), (std::vector<std::string>{"createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate",
                                                     "id", "amount", "accepted", "bidItem", "placed_by"}));
  EXPECT_EQ(written["amount"].dump(), "250.0");
  EXPECT_EQ(written["placed_by"]["name"], "Medisource");
  EXPECT_TRUE(MyPlacedBidDetailsData::fromJson(Json::object()).toJson()["placed_by"].is_null());
}

TEST(MyPlacedBidDetailsData, MissingAcceptanceIsNoneAndAmountsMustCarryAFraction) {
  // A missing acceptance stays distinct from false, so callers have to handle three states.
  EXPECT_FALSE(MyPlacedBidDetailsData::fromJson(placedBidJson([](Json& b) { b.erase("accepted"); })).accepted.has_value());
  EXPECT_THROW(MyPlacedBidDetailsData::fromJson(placedBidJson([](Json& b) { b["amount"] = 250; })), JsonTypeError);
  EXPECT_THROW(MyPlacedBidDetailsData::fromJson(placedBidJson([](Json& b) { b["accepted"] = "true"; })), JsonTypeError);
  // The second bid is valid except for placed_by, an array where an object belongs, and that is
  // enough to fail the list.
  const Json list = Json::array({placedBidJson(), placedBidJson([](Json& b) { b["placed_by"] = Json::array(); })});
  EXPECT_THROW(MyPlacedBidDetailsData::formSidApi(list), JsonTypeError);
  EXPECT_EQ(MyPlacedBidDetailsData::formSidApi(Json::array({placedBidJson(), placedBidJson()})).size(), 2);
}

// A reorder proposal as the backend answers it.
Json proposalJson() {
  // The three quantities differ (4, 40 and 10), so a mix-up between them shows in the tests below.
  return Json::parse(R"({"product_id": 300, "product_name": "Amoxil 500", "product_alternative_names": ["Amoxicillin"],
                         "product_brand": "GSK", "quantity": 4, "desired_quantity": 40, "chosen_quantity": 10})");
}

TEST(PharmaBidItemData, ANewBidItemAsksForTheDesiredQuantity) {
  const auto proposal = PharmaBidItemData::fromJson(proposalJson());
  EXPECT_EQ(proposal.chosenQuantity, 10);
  const Json item = proposal.newBidItem();
  // The proposal's chosen quantity of 10 is replaced by the desired 40, while quantity stays 4.
  // The proposal's other values are passed on unchanged.
  EXPECT_EQ(item.dump(), R"({"product_id":300,"product_name":"Amoxil 500","product_alternative_names":["Amoxicillin"],)"
                         R"("product_brand":"GSK","quantity":4,"desired_quantity":40,"chosen_quantity":40})");
  EXPECT_EQ(PharmaBidItemData::fromJson(item).chosenQuantity, 40);  // read back as the screen shows it

  // With no desired quantity there is nothing to copy, so chosen_quantity becomes null. Unset
  // fields keep their keys, with null as the value.
  PharmaBidItemData bare;
  bare.productId = 5;
  EXPECT_EQ(bare.newBidItem().dump(), R"({"product_id":5,"product_name":null,"product_alternative_names":null,)"
                                      R"("product_brand":null,"quantity":null,"desired_quantity":null,)"
                                      R"("chosen_quantity":null})");
}

TEST(PharmaBidItemData, ProposalsKeepTheirOrderAndFailWhole) {
  Json second = proposalJson();
  second["product_id"] = 301;
  second["chosen_quantity"] = nullptr;  // nothing missing
  const auto proposals = PharmaBidItemData::formSidApi(Json::array({proposalJson(), second}));
  ASSERT_EQ(proposals.size(), 2);
  EXPECT_EQ(proposals[1].productId, 301);
  EXPECT_FALSE(proposals[1].chosenQuantity.has_value());

  // The null chosen_quantity was accepted above, so the text "40" is the one new fault and must
  // reject both proposals.
  second["desired_quantity"] = "40";
  EXPECT_THROW(PharmaBidItemData::formSidApi(Json::array({proposalJson(), second})), JsonTypeError);
  EXPECT_THROW(PharmaBidItemData::listFromAnswer("{}"), JsonTypeError);
}

}  // namespace
