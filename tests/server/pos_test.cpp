/*
 * Exercises the sale endpoint, POST /pos/place, together with the stock it draws from and the
 * history that GET /pos returns. Each test first puts its own stock lines on a shelf, sells from
 * them through the HTTP interface, then reads quantities, history or database rows to see what
 * changed. Refused sales are checked as closely as accepted ones: the status, the wording of the
 * message, and that neither the order tables nor the shelves moved.
 */
#include <gtest/gtest.h>

#include <regex>

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class PointOfSale : public ShopTest {
 protected:
  // Sales and their lines in the whole database, and the quantities of the given lines: what a
  // refused sale must leave exactly as it was.
  std::vector<long long> footprint(const std::vector<Id>& lines) {
    // The two table counts come first, then one quantity per line in the order given, so two
    // footprints compare only when both were taken with the same list of lines. The counts cover
    // every branch and business, so a sale recorded in the wrong place shows too.
    std::vector<long long> values{server().scalar("SELECT COUNT(*) FROM orders"),
                                  server().scalar("SELECT COUNT(*) FROM order_details")};
    for (const Id line : lines) values.push_back(quantityOf(line));
    return values;
  }
};

TEST_P(PointOfSale, ASaleTakesTheUnitsAndShowsInTheHistoryAsAnOrder) {
  const Id plain = addLine(main(), {{"quantity", 10}, {"selling_price", 50.0}});
  const Id promoted = addLine(main(), {{"quantity", 5}, {"selling_price", 120.0}});
  // Switching the promotion on takes 20 off the price of 120, so this line must be sold at 100.0,
  // as the basket below does.
  ASSERT_EQ(api().put("/stock/" + std::to_string(promoted), Json{{"promotion_amt", 20.0}, {"promotion", true}},
                      token(kOwner)).status,
            200);

  // The last argument is the discount: 2 x 50.0 + 1 x 100.0 = 200.0, less 20.0 leaves the 180.0
  // that the history must show as paid.
  const Json body = saleBody({{plain, productId(), 2, 50.0}, {promoted, productId(), 1, 100.0}}, 20.0);
  const Answer sold = sell(kManager, body);
  ASSERT_EQ(sold.status, 200) << sold.body;
  EXPECT_EQ(quantityOf(plain), 8);
  EXPECT_EQ(quantityOf(promoted), 4);

  const Answer history = api().get("/pos", token(kManager));
  ASSERT_EQ(history.status, 200) << history.body;
  const Json sales = history.json();
  ASSERT_FALSE(sales.empty());
  const Json& sale = sales.back();  // oldest first: the new sale comes last
  EXPECT_EQ(sale["id"], sold.json()["id"]);
  EXPECT_EQ(sale["order_type"], "POS");
  EXPECT_TRUE(std::regex_match(sale["order_date"].get<std::string>(),
                               std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})")));
  // Comparing the dumped text also fixes the form of the number: a whole amount must arrive as
  // 180.0, while a plain numeric comparison would accept 180 as well.
  EXPECT_EQ(sale["payment_amount"].dump(), "180.0");
  EXPECT_EQ(sale["payment_status"], "PAID");
  EXPECT_EQ(sale["payment_type"], "CASH");
  EXPECT_EQ(sale["createdBy"], "Brian Kamau");
  EXPECT_TRUE(sale["createdDate"].is_number_integer());
  EXPECT_EQ(sale["branch"]["id"], main());
  EXPECT_EQ(sale["branch"]["business"]["name"], "Uzima Pharmacy");

  ASSERT_EQ(sale["orderDetails"].size(), 2u);
  const Json& first = sale["orderDetails"][0];
  EXPECT_EQ(first["quantity"], 2);
  EXPECT_EQ(first["item_price"].dump(), "50.0");
  EXPECT_EQ(first["total_price"].dump(), "100.0");
  EXPECT_TRUE(first["createdBy"].is_string());
  EXPECT_TRUE(first["lastModifiedDate"].is_number_integer());
  ASSERT_EQ(first["stocks"].size(), 1u);
  EXPECT_EQ(first["stocks"][0]["id"], plain);
  EXPECT_EQ(first["stocks"][0]["product"]["id"], productId());
  EXPECT_TRUE(first["stocks"][0]["product"]["name"].is_string());
  // The history shows the promoted price the unit was sold at, not the line's selling price of
  // 120.0.
  EXPECT_EQ(sale["orderDetails"][1]["item_price"].dump(), "100.0");
}

TEST_P(PointOfSale, HistoryIsOldestFirstAndOnlyTheBranchesOwn) {
  // The sales below alternate between two branches, and the two at the main branch differ in
  // quantity (1, then 2), so both a mixed-up branch and a reversed order would show.
  const Id atMain = addLine(main(), {{"quantity", 10}});
  const Id atWestlands = addLine(westlands(), {{"quantity", 10}});
  ASSERT_EQ(sell(kOwner, saleBody({{atMain, productId(), 1, 50.0}})).status, 200);
  ASSERT_EQ(sell(kCashier, saleBody({{atWestlands, productId(), 1, 50.0}})).status, 200);
  ASSERT_EQ(sell(kOwner, saleBody({{atMain, productId(), 2, 50.0}})).status, 200);

  const Json mainSales = api().get("/pos", token(kOwner)).json();
  // The extra argument picks the branch to read, so the owner can look at Westlands without being
  // based there.
  const Json westlandsSales = api().get("/pos", token(kOwner), westlands()).json();
  ASSERT_GE(mainSales.size(), 2u);
  EXPECT_EQ(mainSales[mainSales.size() - 1]["orderDetails"][0]["quantity"], 2);
  EXPECT_EQ(mainSales[mainSales.size() - 2]["orderDetails"][0]["quantity"], 1);
  for (std::size_t i = 1; i < mainSales.size(); ++i)
    EXPECT_LE(mainSales[i - 1]["order_date"].get<std::string>(), mainSales[i]["order_date"].get<std::string>());
  for (const auto& sale : mainSales) EXPECT_EQ(sale["branch"]["id"], main());
  for (const auto& sale : westlandsSales) EXPECT_EQ(sale["branch"]["id"], westlands());
  EXPECT_EQ(westlandsSales.back()["orderDetails"][0]["stocks"][0]["id"], atWestlands);
  // The cashier names no branch and gets Westlands, so the newest sale must match the one the
  // owner saw there.
  EXPECT_EQ(api().get("/pos", token(kCashier)).json().back()["id"], westlandsSales.back()["id"]);
  // Without a limit parameter one answer holds at most 1000 sales.
  EXPECT_LE(mainSales.size(), 1000u);
}

TEST_P(PointOfSale, RefusedSalesChangeNothing) {
  const Id line = addLine(main(), {{"quantity", 10}, {"selling_price", 50.0}});
  const Id second = addLine(main(), {{"quantity", 3}, {"selling_price", 33.33}});
  const Id unpriced = addLine(main(), {{"quantity", 10}, {"selling_price", nullptr}});
  const Id westlandsLine = addLine(westlands(), {{"quantity", 10}});
  // This line belongs to a different business and is added under that business's own owner.
  const Id foreign = addLine(homeBranch(kOtherOwner), {{"quantity", 10}}, kOtherOwner);
  const Id product = productId();
  // Taken after all the lines exist, so that anything differing later can only come from the sales
  // tried below.
  const auto before = footprint({line, second, unpriced, westlandsLine, foreign});

  // Both helpers take the body by value and change the copy, so the good basket stays intact for
  // every row and for the honest sale at the end.
  const auto with = [](Json body, const std::string& key, const Json& value) {
    body[key] = value;
    return body;
  };
  const auto withLine = [](Json body, const std::string& key, const Json& value) {
    body["order_details"][0][key] = value;
    return body;
  };
  const Json good = saleBody({{line, product, 2, 50.0}, {second, product, 3, 33.33}});
  // Rows with two items mostly put a sellable item first, so a server that took units item by item
  // before finding the bad one would leave a changed quantity behind. The row with the same line
  // twice asks for 6 and 5 units of 10: each fits alone, but together they are 11.
  const std::vector<std::pair<std::string, Json>> refused{
      {"forged total", withLine(good, "total_price", 1.0)},
      {"forged price", saleBody({{line, product, 2, 0.5}})},
      {"another business's line", saleBody({{line, product, 1, 50.0}, {foreign, product, 1, 50.0}})},
      {"another branch's line", saleBody({{line, product, 1, 50.0}, {westlandsLine, product, 1, 50.0}})},
      {"no such line", saleBody({{line, product, 1, 50.0}, {99999999, product, 1, 50.0}})},
      {"more than in stock", saleBody({{line, product, 1, 50.0}, {second, product, 4, 33.33}})},
      {"same line twice, together too many", saleBody({{line, product, 6, 50.0}, {line, product, 5, 50.0}})},
      {"quantity 0", withLine(good, "quantity", 0)},
      {"negative quantity", saleBody({{line, product, -1, 50.0}})},
      {"line without a price", saleBody({{line, product, 1, 50.0}, {unpriced, product, 1, 0.0}})},
      {"other product", saleBody({{line, product + 1, 1, 50.0}})},
      {"discount above the total", saleBody({{line, product, 1, 50.0}}, 60.0)},
      {"payment not total less discount", with(good, "payment_amount", 1.0)},
      {"negative discount", with(good, "discount", -5.0)},
      {"not a counter sale", with(good, "order_type", "ORDER")},
      {"no items", with(good, "order_details", Json::array())},
      {"items not a list", with(good, "order_details", Json::object())},
      {"unknown key", with(good, "customer", "someone")},
      {"price as text", withLine(good, "item_price", "50.0")},
      {"huge quantity", saleBody({{line, product, 4'000'000'000'000LL, 50.0}})},
      {"quantity above the highest", saleBody({{line, product, 10'000'001, 50.0}})},
      {"price of a trillion", saleBody({{line, product, 1, 1e12}})},
      {"payment above the highest", with(with(good, "discount", 0.0), "payment_amount", 10'000'000.01)},
      {"body a list", Json::array({good})},
      {"body a text", Json("sale")},
  };
  for (const auto& [name, body] : refused) {
    const Answer answer = sell(kOwner, body);
    EXPECT_EQ(answer.status, 400) << name << ": " << answer.body;
    EXPECT_FALSE(answer.json().value("message", "").empty()) << name;
  }
  // One comparison after the whole table is enough, because nothing in between puts units back: a
  // single row that sold something or left an order behind would still show here.
  EXPECT_EQ(footprint({line, second, unpriced, westlandsLine, foreign}), before);

  // The same basket, honest, goes through: 2 x 50.0 + 3 x 33.33 = 199.99.
  const Answer sold = sell(kOwner, good);
  ASSERT_EQ(sold.status, 200) << sold.body;
  EXPECT_EQ(quantityOf(line), 8);
  EXPECT_EQ(quantityOf(second), 0);
  // The amount is stored as whole cents, so 199.99 must become exactly 19999, with no rounding
  // loss from 3 x 33.33.
  EXPECT_EQ(server().scalar("SELECT payment_amount_cents FROM orders WHERE id = " +
                            std::to_string(sold.json()["id"].get<Id>())),
            19999);
}

TEST_P(PointOfSale, RefusalsNameTheProductAndTheFigures) {
  const Id line = addLine(main(), {{"quantity", 3}, {"selling_price", 80.0}});
  // The refusals name the product as the stock list shows it, so the expected texts are built from
  // that name.
  const std::string name = (*lineIn(stockOf(kOwner), line))["product"]["name"];
  const Id product = productId();
  const auto withLine = [](Json body, const std::string& key, const Json& value) {
    body["order_details"][0][key] = value;
    return body;
  };
  // Two units at six million: each line within the highest amount, the sale above it.
  const Id costly = addLine(main(), {{"quantity", 5}, {"selling_price", 6'000'000.0}});
  const Json one = saleBody({{line, product, 1, 80.0}});
  Json unpaid = one;
  unpaid["payment_amount"] = 1.0;
  Json forgedTotal = withLine(one, "total_price", 1.0);
  forgedTotal["payment_amount"] = 1.0;  // the sums agree; the line does not
  // Messages are compared in full, so a change of wording, digit grouping or check order breaks a
  // row. The rows with the costly line separate three limits: 2 units on one item make an item
  // total of 12,000,000; two items of one unit each pass that check but make a payment of
  // 12,000,000; and with a discount of 10,500,000 the payment falls to 1,500,000, so the discount
  // is what gets refused.
  const std::vector<std::pair<Json, std::string>> cases{
      {saleBody({{line, product, 4, 80.0}}), "Only 3 of " + name + " left"},
      {saleBody({{line, product, 1, 100.0}}),
       "The price of " + name + " is now Ksh 80.00, not Ksh 100.00; refresh the stock and try again"},
      {withLine(one, "quantity", 0), "The quantity of " + name + " must be at least 1, not 0"},
      {forgedTotal,
       "The total of " + name + " (Ksh 1.00) is not its price (Ksh 80.00) times its quantity (1)"},
      {saleBody({{line, product, 1, 80.0}}, 90.0),
       "The discount (Ksh 90.00) cannot be more than the total (Ksh 80.00)"},
      {unpaid, "The amount paid (Ksh 1.00) is not the total (Ksh 80.00) less the discount (Ksh 0.00)"},
      {saleBody({{99999999, product, 1, 80.0}}),
       "An item in the cart (stock line 99999999) is not in this branch's stock"},
      {saleBody({{line, product, 10'000'001, 80.0}}),
       "The quantity of " + name + " (10,000,001) is above the highest allowed, 10,000,000"},
      {saleBody({{line, product, 1, 12'000'000.0}}),
       "The price of " + name + " (12,000,000.00) is above the highest allowed, 10,000,000.00"},
      {saleBody({{costly, product, 2, 6'000'000.0}}),
       "The total of " + name + " (12,000,000.00) is above the highest allowed, 10,000,000.00"},
      {saleBody({{costly, product, 1, 6'000'000.0}, {costly, product, 1, 6'000'000.0}}),
       "The amount paid (12,000,000.00) is above the highest allowed, 10,000,000.00"},
      {saleBody({{costly, product, 1, 6'000'000.0}, {costly, product, 1, 6'000'000.0}}, 10'500'000.0),
       "The discount (10,500,000.00) is above the highest allowed, 10,000,000.00"},
  };
  for (const auto& [body, message] : cases) {
    const Answer answer = sell(kOwner, body);
    EXPECT_EQ(answer.status, 400) << message << ": " << answer.body;
    EXPECT_EQ(answer.json().value("message", ""), message);
  }
  EXPECT_EQ(quantityOf(line), 3);
  EXPECT_EQ(quantityOf(costly), 5);

  // The most one sale may come to goes through.
  const Answer most = sell(kOwner, saleBody({{costly, product, 1, 6'000'000.0}, {costly, product, 1, 6'000'000.0}},
                                            2'000'000.0));
  // 12,000,000 less 2,000,000 is exactly 10,000,000, so the highest amount is itself allowed. The
  // two items take one unit each from the same line, which leaves 3 of 5.
  EXPECT_EQ(most.status, 200) << most.body;
  EXPECT_EQ(quantityOf(costly), 3);
}

// Expired medicine is not for sale: the whole basket is refused, naming the product and its expiry
// day as the shop counts days; a line without an expiry, or expiring later, sells.
TEST_P(PointOfSale, AnExpiredLineIsNotForSale) {
  const Id expired = addLine(main(), {{"quantity", 10}, {"expiry_date", "2025-03-15"}});
  const Id fresh = addLine(main(), {{"quantity", 10}, {"expiry_date", "2031-05-01"}});
  const Id undated = addLine(main(), {{"quantity", 10}, {"expiry_date", nullptr}});
  // Expiry is given here in milliseconds, one before the test clock's present, to show that a line
  // stops selling the moment its expiry has passed and not only on a later day.
  const Id lastMinute = addLine(main(), {{"quantity", 10}, {"expiry_date", server().clock().nowMs() - 1}});
  const std::string name = (*lineIn(stockOf(kOwner), expired))["product"]["name"];
  const Id product = productId();

  const auto before = footprint({expired, fresh, undated, lastMinute});
  // The fresh item comes first, so the footprint check below would catch a sale that took its unit
  // before reaching the expired one.
  const Answer refused = sell(kOwner, saleBody({{fresh, product, 1, 50.0}, {expired, product, 2, 50.0}}));
  EXPECT_EQ(refused.status, 400) << refused.body;
  // The message writes the day first: 2025-03-15 becomes 15/03/2025.
  EXPECT_EQ(refused.json()["message"], name + " expired on 15/03/2025: not for sale");
  const Answer justExpired = sell(kOwner, saleBody({{lastMinute, product, 1, 50.0}}));
  EXPECT_EQ(justExpired.status, 400) << justExpired.body;
  EXPECT_EQ(footprint({expired, fresh, undated, lastMinute}), before);

  const Answer sold = sell(kOwner, saleBody({{fresh, product, 1, 50.0}, {undated, product, 2, 50.0}}));
  ASSERT_EQ(sold.status, 200) << sold.body;
  EXPECT_EQ(quantityOf(fresh), 9);
  EXPECT_EQ(quantityOf(undated), 8);
}

TEST_P(PointOfSale, SellingNeedsASellingRoleAndASignIn) {
  const Id line = addLine(main(), {{"quantity", 10}});
  // No token is passed, so this is refused as not signed in (401), before any question of role or
  // branch.
  EXPECT_EQ(api().post("/pos/place", saleBody({{line, productId(), 1, 50.0}})).status, 401);
  EXPECT_EQ(api().get("/pos").status, 401);
  // The cashier works in Westlands only.
  EXPECT_EQ(sell(kCashier, saleBody({{line, productId(), 1, 50.0}}), main()).status, 403);
  // With no branch named the sale falls to the cashier's own Westlands, where she may sell. The
  // line lies in the main branch, so the basket is at fault and the answer is 400 instead of 403.
  EXPECT_EQ(sell(kCashier, saleBody({{line, productId(), 1, 50.0}})).status, 400);
  EXPECT_EQ(quantityOf(line), 10);
}

SELVARINEX_ON_BOTH_ENGINES(PointOfSale);

}  // namespace
}  // namespace selvarinex::server::testing
