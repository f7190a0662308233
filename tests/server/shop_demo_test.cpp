/*
 * Checks the demo data of the shop by querying the database directly and by reading it through the
 * API as the application does. Times are compared with the test server's clock, not the machine's.
 * Most checks on the sales count the rows that break a rule and expect none, so one wrong row
 * among thousands is enough to fail.
 */
#include <gtest/gtest.h>

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class ShopDemo : public ShopTest {
 protected:
  // The condition is pasted into the SQL as it stands; "1 = 1" counts the whole branch.
  long long count(const std::string& where, Id branch) {
    return server().scalar("SELECT COUNT(*) FROM stock WHERE branch_id = " + std::to_string(branch) + " AND " + where);
  }
};

TEST_P(ShopDemo, BothBranchesHoldStockWithEveryKindOfLine) {
  const long long now = server().clock().nowMs();
  for (const Id branch : {main(), westlands()}) {
    EXPECT_GE(count("1 = 1", branch), 50) << branch;
    EXPECT_GT(count("quantity < alert_quantity", branch), 0) << branch;
    EXPECT_GT(count("expiry_date < " + std::to_string(now), branch), 0) << branch;
    // The promotion price has to lie strictly between zero and the selling price. A line without a
    // selling price is not counted, since a comparison with NULL is not true in SQL.
    EXPECT_GT(count("promotion = 1 AND promotion_amt_cents > 0 AND promotion_amt_cents < selling_price_cents", branch),
              0)
        << branch;
    EXPECT_GT(count("selling_price_cents IS NULL", branch), 0) << branch;
  }
  // What the application lists reads back in the record shape.
  const Json stock = stockOf(kOwner);
  ASSERT_FALSE(stock.empty());
  for (const auto& line : stock) {
    // A price has to be written as a decimal number: 250.0 passes, while 250 is parsed as an
    // integer and fails.
    EXPECT_TRUE(line["selling_price"].is_null() || line["selling_price"].is_number_float());
    EXPECT_TRUE(line["expiry_date"].is_number_integer());
    EXPECT_TRUE(line["product"]["id"].is_number_integer());
  }
}

TEST_P(ShopDemo, AYearOfSalesWhoseFiguresAddUp) {
  const long long now = server().clock().nowMs();
  // 360 days are 31,104,000,000 ms, too many for 32 bits, hence the LL. Five days short of a year
  // leaves some room for the date of the first sale.
  const long long yearAgo = now - 360LL * 86'400'000;
  for (const Id branch : {main(), westlands()}) {
    const std::string branchSales = "FROM orders WHERE order_type = 'POS' AND branch_id = " + std::to_string(branch);
    EXPECT_LT(server().scalar("SELECT MIN(order_date) " + branchSales), yearAgo) << branch;
    EXPECT_LE(server().scalar("SELECT MAX(order_date) " + branchSales), now) << branch;
    EXPECT_GT(server().scalar("SELECT COUNT(*) " + branchSales), 1000) << branch;
  }
  // Every sale's lines add up to what was paid plus the discount, at the lines' prices.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders o WHERE o.order_type = 'POS' AND"
                            " o.payment_amount_cents + o.discount_cents <>"
                            " (SELECT SUM(d.total_price_cents) FROM order_details d WHERE d.order_id = o.id)"),
            0);
  // Amounts are whole cents, so they can be compared exactly: 3 pieces at 250 must give 750.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM order_details d JOIN orders o ON o.id = d.order_id"
                            " WHERE o.order_type = 'POS' AND (d.total_price_cents <> d.item_price_cents * d.quantity"
                            " OR d.quantity < 1)"),
            0);
  // The sum over no lines is NULL and slips through the totals check above, so orders without
  // lines are looked for separately.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders o WHERE NOT EXISTS"
                            " (SELECT 1 FROM order_details d WHERE d.order_id = o.id)"),
            0);

  const Answer history = api().get("/pos", token(kOwner));
  ASSERT_EQ(history.status, 200);
  // Each branch has more than 1000 sales, so exactly 1000 shows that the list is capped.
  EXPECT_EQ(history.json().size(), 1000u);
  const Json summary = api().get("/orders/analytics", token(kOwner)).json();
  EXPECT_GT(summary["total_sales"].get<double>(), 0.0);
}

SELVARINEX_ON_BOTH_ENGINES(ShopDemo);

}  // namespace
}  // namespace selvarinex::server::testing
