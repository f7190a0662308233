/*
 * Checks orders between a pharmacy and its supplier: how a placed order is recorded and shown,
 * which orders are refused, who may see or change one, and how the two order lists are paged. The
 * tests set up stock lines, place orders through the API and read the result back as either side,
 * going to the database for figures that the answers do not show. Prices travel as decimal amounts
 * but are stored in cents, so the expected values depend on tax per unit and on rounding.
 */
#include <gtest/gtest.h>

#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {
namespace {

class TradeOrders : public TradeTest {
 protected:
  // Keeps the sequence in which the object yields its keys. The lists are compared as vectors, so
  // a moved key fails the test just as a missing or added one does.
  std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
  }
};

// The same shape is expected in three places of an order: the branch's business, the buyer and the
// supplier.
const std::vector<std::string> kPartyKeys = {"createdBy",
                                             "createdDate",
                                             "lastModifiedBy",
                                             "lastModifiedDate",
                                             "id",
                                             "name",
                                             "address",
                                             "country",
                                             "pharmacode",
                                             "status",
                                             "type",
                                             "latitude",
                                             "longitude",
                                             "test",
                                             "currency",
                                             "business_website",
                                             "business_logo",
                                             "business_cover_photo",
                                             "socials"};

// The recorded order, as each side reads it back.
TEST_P(TradeOrders, APlacedOrderIsRecordedAndAnsweredInTheOrderShape) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id line = stockLine(amoxil, 40, farFuture(), 120.5, 16.0);
  // The unit tax is 16 % of 120.50, which is 19.28.
  const Answer placedAnswer = place(placeBody(businessOf(kDistributor), {{amoxil, 3, 120.5, 19.28}}));
  ASSERT_EQ(placedAnswer.status, 200) << placedAnswer.body;
  EXPECT_EQ(placedAnswer.json()["message"], "Order placed");
  const Id id = placedAnswer.json()["id"].get<Id>();

  const Json seen = order(id, kOwner);
  EXPECT_EQ(keysOf(seen),
            (std::vector<std::string>{
                "createdBy",     "createdDate",      "lastModifiedBy", "lastModifiedDate", "id",
                "order_date",    "order_status",     "order_type",     "payment_amount",   "payment_status",
                "payment_type",  "payment_date",     "payment_ref",    "delivery_date",    "delivery_status",
                "delivery_type", "delivery_address", "orderDetails",   "branch",           "ordered_by",
                "ordered_to"}));
  EXPECT_EQ(seen["id"], id);
  EXPECT_EQ(seen["order_status"], "PENDING");
  EXPECT_EQ(seen["order_type"], "MOBILE");
  EXPECT_EQ(seen["payment_status"], "UNPAID");
  EXPECT_EQ(seen["payment_type"], "MPESA");
  EXPECT_EQ(seen["delivery_date"], shopDate(1));
  EXPECT_EQ(seen["delivery_type"], "INTERNAL");
  EXPECT_EQ(seen["delivery_address"], "Kimathi Street, Nairobi");
  // Three units at 120.50 plus 19.28 tax: 3 x 139.78 = 419.34. The line's own total further down
  // leaves the tax out: 3 x 120.50 = 361.50.
  EXPECT_DOUBLE_EQ(seen["payment_amount"].get<double>(), 419.34);
  // Compares the length only, as the time of placing is not known here; the sample stands for the
  // form without fractions or a zone.
  EXPECT_EQ(seen["order_date"].get<std::string>().size(), std::string("2026-01-05T10:00:00").size());
  EXPECT_EQ(seen["branch"]["id"], branchOf(kOwner));
  EXPECT_EQ(keysOf(seen["branch"]["business"]), kPartyKeys);
  EXPECT_EQ(keysOf(seen["ordered_by"]), kPartyKeys);
  EXPECT_EQ(keysOf(seen["ordered_to"]), kPartyKeys);
  EXPECT_EQ(seen["ordered_by"]["name"], "Uzima Pharmacy");
  EXPECT_EQ(seen["ordered_to"]["name"], "Medisource Distributors");

  const Json& detail = seen["orderDetails"][0];
  EXPECT_EQ(detail["quantity"], 3);
  EXPECT_DOUBLE_EQ(detail["item_price"].get<double>(), 120.5);
  EXPECT_DOUBLE_EQ(detail["total_price"].get<double>(), 361.5);
  EXPECT_EQ(detail["status"], nullptr);
  const Json& stock = detail["stocks"][0];
  EXPECT_EQ(stock["id"], line);
  EXPECT_EQ(stock["product"]["name"], "Amoxil 500");
  EXPECT_DOUBLE_EQ(stock["selling_price"].get<double>(), 120.5);
  // The supplier's own figures stay with the supplier.
  for (const char* key : {"cost_price", "quantity", "alert_quantity", "desired_quantity"}) {
    EXPECT_EQ(stock[key], nullptr) << key;
    // Reading the same order as the supplier shows that the figures exist, so the null above means
    // withheld and not merely unset.
    EXPECT_NE(order(id, kDistributor)["orderDetails"][0]["stocks"][0][key], nullptr) << key;
  }
  // The tax is stored for one unit and in cents, so 19.28 becomes 1928 whatever the quantity.
  EXPECT_EQ(server().scalar("SELECT unit_tax_cents FROM order_details WHERE order_id = " + std::to_string(id)), 1928);
  EXPECT_EQ(server().scalar("SELECT ordered_quantity FROM order_details WHERE order_id = " + std::to_string(id)), 3);
}

TEST_P(TradeOrders, PlacingChecksTheSupplierTheStockAndEveryFigure) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id dated = newProduct("Augmentin 625");
  stockLine(amoxil, 5, farFuture(), 100.0, 16.0);
  // A second line of the same product, so 5 + 3 = 8 unexpired units can be ordered and 9 is too
  // many. It expires later and costs 90.00, yet the price an order must carry is the 100.00 of the
  // line that expires first.
  stockLine(amoxil, 3, farFuture() + 1, 90.0, 16.0);
  // Expired one second ago, with plenty of units, so that the date alone rules the stock out.
  stockLine(dated, 50, server().clock().nowMs() - 1000, 100.0);
  // The test supplier has ample stock at the same price, so an order to it can fail only for being
  // a test supplier. These 30 units also must not count towards the 8 of the other supplier.
  stockLine(amoxil, 30, farFuture(), 100.0, 16.0, kTestDistributor);
  const Id supplier = businessOf(kDistributor);
  // Starts from an order that would be accepted and replaces one field, so a refusal can be traced
  // to that field. Passing nullptr sends the key with a JSON null; it does not remove it.
  auto forged = [&](const char* key, const Json& value) {
    Json body = placeBody(supplier, {{amoxil, 2, 100.0, 16.0}});
    body[key] = value;
    return body;
  };
  Json wrongTotal = placeBody(supplier, {{amoxil, 2, 100.0, 16.0}});
  // Two units at 100.00 come to 200.00, so 150.00 contradicts the line's own price and quantity.
  wrongTotal["order_details"][0]["total_price"] = 150.0;
  // The two lines together ask for 2 units, well within stock, so the repeated product is what
  // gets refused.
  Json twice = placeBody(supplier, {{amoxil, 1, 100.0, 16.0}, {amoxil, 1, 100.0, 16.0}});

  struct Case {
    const char* what;
    Json body;
    const char* named;  // a text the refusal must hold
  };
  // Each refusal must also name its cause, since a bare 400 could come from a different check. The
  // other figures are kept consistent for that reason: the old price of 90.00 carries its own 16 %
  // tax of 14.40, and the order without VAT falls short by 2 x 16.00 = 32.00, the amount the
  // refusal names.
  const std::vector<Case> cases = {
      {"more than the unexpired units", placeBody(supplier, {{amoxil, 9, 100.0, 16.0}}),
       "Only 8 of Amoxil 500 available"},
      {"a product the supplier does not hold", placeBody(supplier, {{999999, 1, 100.0, 0.0}}), "product 999999"},
      {"expired stock only", placeBody(supplier, {{dated, 1, 100.0, 0.0}}), "Augmentin 625"},
      {"an old price", placeBody(supplier, {{amoxil, 2, 90.0, 14.4}}), "Ksh 100.00"},
      {"a total that is not price times quantity", wrongTotal, "Amoxil 500"},
      {"a payment without the VAT", placeBody(supplier, {{amoxil, 2, 100.0, 0.0}}), "Ksh 32.00"},
      {"a product twice", twice, "twice"},
      {"a test supplier", placeBody(businessOf(kTestDistributor), {{amoxil, 1, 100.0, 16.0}}), "test"},
      {"another pharmacy", placeBody(businessOf(kOtherOwner), {{amoxil, 1, 100.0, 16.0}}), "Baraka"},
      {"a manufacturer", placeBody(businessOf(kManufacturer), {{amoxil, 1, 100.0, 16.0}}), "not a distributor"},
      {"another way to pay", forged("payment_type", "CASH"), "MPESA, CEDIT"},
      {"an unknown delivery time", forged("delivery_period", "EVENING"), "MORNING, MID DAY, AFTERNOON"},
      {"no delivery time", forged("delivery_period", nullptr), "delivery_period"},
      {"yesterday", forged("delivery_date", shopDate(-1)), "has passed"},
      {"301 days ahead", forged("delivery_date", shopDate(301)), "300 days"},
      {"a day that does not exist", forged("delivery_date", "2026-2-29"), "not a date"},
      {"a date that is not one", forged("delivery_date", "5/1/2026"), "not a date"},
      {"no supplier", forged("ordered_to", nullptr), "supplier"},
      {"a zero quantity", placeBody(supplier, {{amoxil, 0, 100.0, 16.0}}), "Amoxil 500"},
      {"another order type", forged("order_type", "POS"), "MOBILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer answer = place(c.body);
    EXPECT_EQ(answer.status, 400) << answer.body;
    EXPECT_NE(answer.body.find(c.named), std::string::npos) << answer.body;
  }
  // None of the refusals may leave anything behind, neither an order nor lines without an order.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders WHERE order_type = 'MOBILE'"), 0);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM order_details"), 0);
  // Up to 300 days ahead, with or without leading zeros, are delivery dates.
  for (const std::string& date : {shopDate(1, true), shopDate(300)})
    EXPECT_EQ(place(forged("delivery_date", date)).status, 200) << date;
  // Half a cent of floating-point error is not a different price.
  EXPECT_EQ(place(placeBody(supplier, {{amoxil, 3, 100.001, 16.0}})).status, 200);
}

// Only the two sides see an order, each from the right place and with the right roles.
TEST_P(TradeOrders, OnlyTheTwoSidesWithTheRightRolesSeeOrChangeAnOrder) {
  const Id amoxil = newProduct("Amoxil 500");
  stockLine(amoxil, 100, farFuture());
  const Id id = placed({{amoxil, 2, 100.0, 0.0}});
  const std::string path = "/orders/" + std::to_string(id);
  const Json accept = {{"order_status", "ACCEPTED"}};

  // Businesses outside the trade get 404 and not 403, the same status as for an id that does not
  // exist, so the answer does not tell them that the order is there.
  for (const char* stranger : {kOtherOwner, kManufacturer, kTestDistributor}) {
    const Answer seen = api().get(path, token(stranger));
    EXPECT_EQ(seen.status, 404) << stranger;
    EXPECT_EQ(seen.json()["message"], "Order not found");
    EXPECT_EQ(setStatus(id, accept, stranger).status, 404) << stranger;
  }
  EXPECT_EQ(api().get("/orders/999999", token(kDistributor)).status, 404);
  // The pharmacy's other branch does not see the order of Main.
  EXPECT_EQ(api().get(path, token(kOwner), westlands()).status, 404);
  // The list at the other branch is allowed but empty, whereas asking for the single order there
  // gives 404.
  EXPECT_EQ(api().get("/orders/myorders", token(kOwner), westlands()).json().size(), 0u);

  // Each list belongs to one side: /orders to the supplier and /orders/myorders to the pharmacy.
  // Asking for the other side's list is a 403, as is a supplier trying to place an order.
  const Answer pharmacyList = api().get("/orders", token(kOwner));
  EXPECT_EQ(pharmacyList.status, 403);
  EXPECT_FALSE(pharmacyList.json()["message"].get<std::string>().empty());
  EXPECT_EQ(api().get("/orders/myorders", token(kDistributor)).status, 403);
  EXPECT_EQ(place(placeBody(businessOf(kDistributor), {{amoxil, 1, 100.0, 0.0}}), kDistributor).status, 403);

  // Roles: SALES answers for the supplier; PROCUREMENT follows the pharmacy's orders and, with SALES
  // and the managers the side panel sends to the buying screen, places them; the others may not.
  const std::string supplierBuyer = newUser(kDistributor, "PROCUREMENT");
  const std::string supplierSeller = newUser(kDistributor, "SALES");
  const std::string pharmacySeller = newUser(kOwner, "SALES");
  const std::string pharmacyBuyer = newUser(kOwner, "PROCUREMENT");
  // These users belong to the right business but lack the role, so they get 403 where a stranger
  // gets 404.
  EXPECT_EQ(api().get("/orders", token(supplierBuyer)).status, 403);
  EXPECT_EQ(api().get(path, token(supplierBuyer)).status, 403);
  EXPECT_EQ(setStatus(id, accept, supplierBuyer).status, 403);
  EXPECT_EQ(api().get("/orders/myorders", token(kCashier)).status, 403);
  EXPECT_EQ(api().get("/orders/myorders", token(pharmacySeller)).status, 403);
  EXPECT_EQ(place(placeBody(businessOf(kDistributor), {{amoxil, 1, 100.0, 0.0}}), kCashier, westlands()).status, 403);
  EXPECT_EQ(place(placeBody(businessOf(kDistributor), {{amoxil, 1, 100.0, 0.0}}), pharmacySeller).status, 200);
  EXPECT_EQ(place(placeBody(businessOf(kDistributor), {{amoxil, 1, 100.0, 0.0}}), pharmacyBuyer).status, 200);
  EXPECT_EQ(place(placeBody(businessOf(kDistributor), {{amoxil, 1, 100.0, 0.0}}), kManager).status, 200);
  EXPECT_EQ(api().get(path, token(pharmacyBuyer)).status, 200);
  // Still pending, so none of the refused attempts to accept changed the order. The same body then
  // succeeds for the supplier's SALES user, which shows that the refusals were about the caller
  // and not the request.
  EXPECT_EQ(order(id)["order_status"], "PENDING");
  EXPECT_EQ(setStatus(id, accept, supplierSeller).status, 200);
}

// Both lists: the latest 1000 by default, older pages with ?before=, each page oldest first.
TEST_P(TradeOrders, BothListsArePagedNewestPageFirst) {
  const Id pharmacy = businessOf(kOwner), supplier = businessOf(kDistributor);
  const Id main = branchOf(kOwner);
  // Writes 1003 orders in one statement instead of placing them one by one: three more than the
  // default page, so that older pages have something to hold. The paging checks below count on the
  // ids being consecutive, from newest - 1002 up to newest.
  run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1003)"
      " INSERT INTO orders (order_type, business_id, branch_id, ordered_by, ordered_to, order_status, order_date,"
      " payment_amount_cents, created_at, modified_at) SELECT 'MOBILE', " +
      std::to_string(pharmacy) + ", " + std::to_string(main) + ", " + std::to_string(pharmacy) + ", " +
      std::to_string(supplier) + ", 'PENDING', i, i * 100, i, i FROM n");
  const Id newest = server().scalar("SELECT MAX(id) FROM orders");

  // The same rows are read from both sides, as the one supplier and the one pharmacy share all of
  // these orders.
  for (const auto& [path, email] :
       {std::pair{std::string("/orders"), kDistributor}, std::pair{std::string("/orders/myorders"), kOwner}}) {
    SCOPED_TRACE(path);
    const Json latest = api().get(path, token(email)).json();
    ASSERT_EQ(latest.size(), 1000u);
    EXPECT_EQ(latest.back()["id"], newest);
    // A page of 1000 ending at newest starts at newest - 999, and the oldest order of the page
    // comes first.
    EXPECT_EQ(latest.front()["id"], newest - 999);
    // The id given as before is itself left out, so passing the first id of one page continues
    // without repeating it. With a limit of 2 the page holds newest - 1001 and newest - 1000, the
    // two just below it and not the two oldest.
    const Answer older = api().get(path + "?before=" + std::to_string(newest - 999) + "&limit=2", token(email));
    ASSERT_EQ(older.status, 200) << older.body;
    ASSERT_EQ(older.json().size(), 2u);
    EXPECT_EQ(older.json()[0]["id"], newest - 1001);
    EXPECT_EQ(older.json()[1]["id"], newest - 1000);
    // Below newest - 1001 only newest - 1002 is left, so the last page is short instead of being
    // an error.
    EXPECT_EQ(api().get(path + "?before=" + std::to_string(newest - 1001), token(email)).json().size(), 1u);
    // Limits outside the range and a value that is not a number are refused, not adjusted to the
    // nearest allowed one.
    for (const char* bad : {"?limit=0", "?limit=5001", "?before=x"})
      EXPECT_EQ(api().get(path + bad, token(email)).status, 400) << bad;
  }
}

SELVARINEX_ON_BOTH_ENGINES(TradeOrders);

}  // namespace
}  // namespace selvarinex::server::testing
