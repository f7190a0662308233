/*
 * Compares two ways of reading a stock line, as part of the branch's list and by its id, on rows
 * with and without NULLs. Products and lines are written straight through a database connection
 * and StockStore, with no HTTP request. Each line is then turned into JSON from both reads and the
 * texts must match, after which a full and a bare line are checked against fixed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/http/stock_json.h"
#include "server/store/stock_store.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

class StockReading : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }
};

// values goes into the statement as SQL text, so it holds literals in the order of the columns
// named here. RETURNING hands back the new id in the same statement.
Id insertProduct(Connection& connection, const std::string& values) {
  Id id = 0;
  connection.sql() << "INSERT INTO products (name, brand, alternative_names, strengths, pack_size, created_by,"
                      " created_at, modified_by, modified_at) VALUES (" + values + ") RETURNING id",
      soci::into(id);
  return id;
}

// The branch's list is read column by column into typed fields; a single line through the general
// row reader. Both must give the same record, with NULL in every column that may hold one, also
// when the row read before held values there.
TEST_P(StockReading, TheListReadsEveryColumnAsTheSingleLineDoesNullsIncluded) {
  const Id business = server().scalar("SELECT business_id FROM branches ORDER BY id LIMIT 1");
  const Id branch = server().scalar("SELECT id FROM branches ORDER BY id LIMIT 1");
  Connection connection = server().database().connect();
  const Id full = insertProduct(connection, "'Amoxil', 'GSK', '[\"Amoxicillin\"]', '[\"250 MG\",\"500 MG\"]',"
                                            " '10 x 10', 7, 1000, 8, 2000");
  const Id bare = insertProduct(connection, "'Bare', NULL, '[]', '[]', NULL, NULL, 3000, NULL, 4000");

  // 5000 is the store's time for what it writes; it comes back as createdDate and lastModifiedDate
  // of the bare line below.
  StockStore store(connection, 5000);
  NewStockLine everything{.productId = full,
                          .quantity = 12,
                          .alertQuantity = 3,
                          .desiredQuantity = 40,
                          .strength = "500 MG",
                          .notificationPeriod = 30,
                          .sellingPriceCents = 15050,
                          .costPriceCents = 9025,
                          .taxable = true,
                          .taxRate = 16.5,
                          .expiryMs = 1900000000000LL};
  NewStockLine nothing{.productId = bare,
                       .quantity = 0,
                       .alertQuantity = {},
                       .desiredQuantity = {},
                       .strength = {},
                       .notificationPeriod = {},
                       .sellingPriceCents = {},
                       .costPriceCents = {},
                       .taxable = false,
                       .taxRate = {},
                       .expiryMs = {}};
  // Two lines of each product give four. The list puts Amoxil before Bare, so a line of NULLs is
  // read right after one with values, where a value left over from the row before would show.
  for (int i = 0; i < 2; ++i) {
    const Id withValues = store.add(business, branch, everything, 1);
    connection.sql() << "UPDATE stock SET promotion = 1, promotion_amt_cents = 550 WHERE id = :id",
        soci::use(withValues);
    const Id withNulls = store.add(business, branch, nothing, 1);
    // Clears the user columns by hand, so that these are NULL in the bare lines as well.
    connection.sql() << "UPDATE stock SET created_by = NULL, modified_by = NULL WHERE id = :id", soci::use(withNulls);
  }

  const auto lines = store.linesOf(business, branch);
  // Stops here on another count, as front() and back() below need lines to exist.
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    const auto single = store.line(line.id, business, branch);
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(stockJson(line, nullptr).dump(), stockJson(*single, nullptr).dump());
    EXPECT_EQ(line.businessId, business);
    EXPECT_EQ(line.branchId, branch);
  }
  const std::string readFull = stockJson(lines.front(), nullptr).dump();  // "Amoxil" sorts before "Bare"
  const std::string readBare = stockJson(lines.back(), nullptr).dump();
  // The 550 cents stored above are written as 5.5.
  EXPECT_NE(readFull.find(R"("promotion_amt":5.5)"), std::string::npos) << readFull;
  EXPECT_NE(readFull.find(R"("alternative_names":["Amoxicillin"])"), std::string::npos) << readFull;
  // The whole text is compared, so key order and each null count too. 3000 and 4000 are the
  // product's own dates, and the branch is null with nullptr passed to stockJson.
  EXPECT_EQ(readBare,
            R"({"createdBy":null,"createdDate":5000,"lastModifiedBy":null,"lastModifiedDate":5000,"id":)" +
                std::to_string(lines.back().id) +
                R"(,"product":{"createdBy":null,"createdDate":3000,"lastModifiedBy":null,"lastModifiedDate":4000,)"
                R"("id":)" + std::to_string(bare) +
                R"(,"name":"Bare","alternative_names":[],"packSize":null,"strength":[],"brand":null},)"
                R"("quantity":0,"alert_quantity":null,"branch":null,"strength":null,"notification_period":null,)"
                R"("selling_price":null,"cost_price":null,"promotion":false,"promotion_amt":null,)"
                R"("promotion_percentage":null,"desired_quantity":null,"expiry_date":null,"isTaxable":false,)"
                R"("taxRate":null})");
}

SELVARINEX_ON_BOTH_ENGINES(StockReading);

}  // namespace
}  // namespace selvarinex::server::testing
