/*
 * Checks the data that demo seeding writes, from three starting points: the accounts alone, the
 * whole demo, and a server given only the seed option. The first group signs in and then runs the
 * remaining steps itself. The second audits the finished trade data in SQL, with conditions built
 * on the ids that loadDemoWorld returns. Many of its checks count the rows that break a rule and
 * expect zero, and counts above zero beside them show that there were rows to judge. The last test
 * reads a generated password from its file and signs in with it.
 */
#include <gtest/gtest.h>

#include <regex>

#include "server/seed/demo_seed.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// Starts with the accounts only, which leaves the later steps for a test to run by calling
// seedDemo itself.
class DemoSeed : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }
};

TEST_P(DemoSeed, EveryDemoAccountSignsInWhereTheDemoSaysAndHoldsItsRole) {
  struct Expected {
    std::string email, role, business, type, branch;
  };
  const std::vector<Expected> accounts{
      {"owner@uzima.example", "ALL", "Uzima Pharmacy", "PHARMACY", "Main"},
      {"manager@uzima.example", "MANAGE", "Uzima Pharmacy", "PHARMACY", "Main"},
      {"cashier@uzima.example", "POS", "Uzima Pharmacy", "PHARMACY", "Westlands"},
      {"owner@baraka.example", "ALL", "Baraka Chemists", "PHARMACY", "Main"},
      {"owner@medisource.example", "ALL", "Medisource Distributors", "DISTRIBUTOR", "Main"},
      {"owner@testline.example", "ALL", "Testline Pharma Supplies", "DISTRIBUTOR", "Main"},
      {"owner@kilele.example", "ALL", "Kilele Pharmaceuticals", "MANUFACTURER", "Main"},
  };
  for (const auto& expected : accounts) {
    const Json account = api().signIn(expected.email, kDemoPassword);
    // The whole array is compared, so an additional role fails as well as a wrong one.
    EXPECT_EQ(account["roles"], Json::array({expected.role})) << expected.email;
    EXPECT_EQ(account["branch"]["name"], expected.branch) << expected.email;
    EXPECT_EQ(account["branch"]["business"]["name"], expected.business) << expected.email;
    EXPECT_EQ(account["branch"]["business"]["type"], expected.type) << expected.email;
    // The right-hand side is true for the Testline account alone; the other six must carry false.
    EXPECT_EQ(account["branch"]["business"]["test"], expected.email == "owner@testline.example") << expected.email;
  }
}

// The database has the accounts only, as one seeded before the other areas' steps existed.
TEST_P(DemoSeed, LaterStepsCatchUpOnceAndSeedingAgainAddsNothing) {
  EXPECT_TRUE(seedDemo(server().service().context(), DemoSeedOptions{kDemoPassword}).empty());
  // The order matters: seeded[0] below is the count of seed_runs and seeded[5] that of
  // order_stock_takes. A new table belongs at the end, or those indexes have to move.
  const std::vector<std::string> tables{"seed_runs", "users", "stock", "orders", "order_details", "order_stock_takes"};
  const auto rowCounts = [&] {
    std::vector<long long> counts;
    for (const auto& table : tables) counts.push_back(server().scalar("SELECT COUNT(*) FROM " + table));
    return counts;
  };
  const std::vector<long long> seeded = rowCounts();
  // Expects one row per listed step and one more, so a step that left no record, or left two,
  // changes the count.
  EXPECT_EQ(seeded[0], static_cast<long long>(demoSeedSteps().size()) + 1);
  EXPECT_GT(seeded[5], 0);

  // The second run must leave each of the six counts as it was, including seed_runs, so a repeated
  // run is not recorded either.
  EXPECT_TRUE(seedDemo(server().service().context(), DemoSeedOptions{kDemoPassword}).empty());
  EXPECT_EQ(rowCounts(), seeded);

  Connection connection = server().database().connect();
  const DemoWorld world = loadDemoWorld(connection);
  // Compares the ids that loadDemoWorld finds in the database with those a client receives on
  // signing in. The trade tests build their queries on these ids, so a mix-up here would make them
  // examine the wrong business.
  const Json cashier = api().signIn("cashier@uzima.example", kDemoPassword);
  EXPECT_EQ(cashier["branch"]["id"].get<Id>(), world.westlandsBranchId);
  EXPECT_EQ(cashier["user_id"].get<Id>(), world.cashierId);
  EXPECT_EQ(cashier["branch"]["business"]["id"].get<Id>(), world.pharmacy.id);
  EXPECT_NE(world.otherPharmacy.id, world.pharmacy.id);
}

SELVARINEX_ON_BOTH_ENGINES(DemoSeed);

// The whole demo, orders between the businesses included.
class DemoTrade : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemo = true}; }

  void SetUp() override {
    ServerTest::SetUp();
    // A skip in the base SetUp returns from that function only, so it has to be asked for here
    // before the server is used.
    if (IsSkipped()) return;
    Connection connection = server().database().connect();
    world_ = loadDemoWorld(connection);
    // Uzima's orders with Medisource.
    trade_ = " FROM orders o WHERE o.order_type = 'MOBILE' AND o.ordered_by = " + std::to_string(world_.pharmacy.id) +
             " AND o.ordered_to = " + std::to_string(world_.distributor.id);
  }

  // Takes a query from its FROM onwards. The text must begin with a space, because it is joined
  // directly to COUNT(*).
  long long count(const std::string& sql) { return server().scalar("SELECT COUNT(*)" + sql); }
  // The lines of Uzima's orders in the given state.
  std::string linesOf(const std::string& orderStatus, const std::string& deliveryStatus = "") {
    // The orders stay inside the subquery, so conditions added by a caller can name only the line,
    // d, and not the order, o. The closing parenthesis makes such an added AND apply to the lines.
    return " FROM order_details d WHERE d.order_id IN (SELECT o.id" + trade_ + " AND o.order_status = '" +
           orderStatus + "'" + (deliveryStatus.empty() ? "" : " AND o.delivery_status = '" + deliveryStatus + "'") +
           ")";
  }

  DemoWorld world_;
  // Begins at FROM and ends inside an open WHERE, so tests narrow it by appending " AND ...".
  // Alternatives joined by OR need their own parentheses, or they would escape the conditions on
  // the two businesses.
  std::string trade_;
};

TEST_P(DemoTrade, UzimasOrdersWithMedisourceStandInEveryStatus) {
  struct Expected {
    std::string status, deliveryStatus;
    long long atLeast;
  };
  // The numbers are minimums, so the demo may grow. An empty delivery status leaves that column
  // unchecked; delivered orders are looked up twice, once for each delivery outcome.
  for (const Expected& expected : std::vector<Expected>{{"PENDING", "", 2},
                                                        {"ACCEPTED", "", 1},
                                                        {"PARTIALLY-ACCEPTED", "", 1},
                                                        {"PREPARING", "", 1},
                                                        {"SHIPPED", "", 1},
                                                        {"DELIVERED", "DELIVERED", 1},
                                                        {"DELIVERED", "BACKORDER", 1},
                                                        {"DECLINED", "", 1}}) {
    const std::string where = trade_ + " AND o.order_status = '" + expected.status + "'" +
                              (expected.deliveryStatus.empty() ? ""
                                                               : " AND o.delivery_status = '" + expected.deliveryStatus + "'");
    EXPECT_GE(count(where), expected.atLeast) << expected.status << " " << expected.deliveryStatus;
  }
  // The pharmacy has to answer a partly accepted order: one line as ordered, one cut short, one refused.
  const std::string partial = linesOf("PARTIALLY-ACCEPTED");
  // On an answered line, quantity is what was granted and ordered_quantity what was asked for, so
  // the two are equal on a line accepted in full.
  EXPECT_GT(count(partial + " AND d.status = 'ACCEPTED' AND d.quantity = d.ordered_quantity"), 0);
  EXPECT_GT(count(partial + " AND d.status = 'PARTIALLY-ACCEPTED' AND d.quantity > 0"
                            " AND d.quantity < d.ordered_quantity"),
            0);
  // A refused line keeps its full quantity and only its total drops to zero, so code that adds up
  // units has to look at the status too.
  EXPECT_GT(count(partial + " AND d.status = 'DENIED' AND d.quantity = d.ordered_quantity AND d.total_price_cents = 0"), 0);
  // Two lines refused at delivery wait for the distributor to take them back.
  EXPECT_EQ(count(linesOf("DELIVERED", "BACKORDER") + " AND d.status = 'PEDNING-DENIED'"), 2);
  // Until the distributor answers, a line has no status at all.
  EXPECT_EQ(count(linesOf("PENDING") + " AND d.status IS NOT NULL"), 0);
  // NULL is tested separately because NULL <> 'ACCEPTED' is not true in SQL, and a line without a
  // status would slip through.
  EXPECT_EQ(count(linesOf("SHIPPED") + " AND (d.status IS NULL OR d.status <> 'ACCEPTED')"), 0);

  // Every trade order: lines at the distributor's price of the line named, amounts that add up,
  // paid and dated when delivered.
  const std::string all = " FROM orders o WHERE o.order_type = 'MOBILE'";
  // An accepted bid's order is at the bid's price, not the catalogue's.
  const std::string lines = " FROM order_details d JOIN orders o ON o.id = d.order_id"
                            " JOIN stock s ON s.id = d.stock_id WHERE o.order_type = 'MOBILE'"
                            " AND o.id NOT IN (SELECT b.order_id FROM bids b WHERE b.order_id IS NOT NULL)";
  EXPECT_GT(count(all + " AND o.ordered_by <> " + std::to_string(world_.pharmacy.id)), 0);  // Baraka's
  EXPECT_EQ(count(lines + " AND (s.business_id <> o.ordered_to OR s.product_id <> d.product_id"
                          " OR d.item_price_cents <> s.selling_price_cents"
                          " OR d.total_price_cents <> CASE WHEN d.status = 'DENIED' THEN 0"
                          " ELSE d.quantity * d.item_price_cents END"
                          " OR (s.is_taxable = 0 AND d.unit_tax_cents <> 0))"),
            0);
  // Shows that taxed lines exist, which the rule above would not notice if they were missing.
  EXPECT_GT(count(lines + " AND s.is_taxable = 1 AND d.unit_tax_cents > 0"), 0);
  // The payment includes tax, unlike the line totals: 10 units at 12050 cents with 1928 tax each
  // make 139780. Unanswered lines count towards it and refused ones do not. If every line is
  // refused the sum is NULL, the comparison is not true, and the order is passed over.
  EXPECT_EQ(count(all + " AND o.payment_amount_cents <> (SELECT SUM(d.quantity * (d.item_price_cents +"
                        " d.unit_tax_cents)) FROM order_details d WHERE d.order_id = o.id"
                        " AND (d.status IS NULL OR d.status NOT IN ('DENIED', 'PEDNING-DENIED')))"),
            0);
  // Comparing the two conditions with <> finds orders where just one of them holds, so a delivered
  // order without a date and a dated order not delivered both fail.
  EXPECT_EQ(count(all + " AND (o.order_status = 'DELIVERED') <> (o.delivered_at IS NOT NULL)"), 0);
  EXPECT_EQ(count(all + " AND (o.order_status = 'DELIVERED') <> (o.payment_status = 'PAID')"), 0);
  // Order dates must lie before the server's own clock, which need not be the machine's. An
  // undelivered order has a NULL delivered_at, so the date comparison does not count it.
  EXPECT_EQ(count(all + " AND (o.order_date >= " + std::to_string(server().clock().nowMs()) +
                  " OR o.delivered_at < o.order_date OR o.branch_id NOT IN"
                  " (SELECT b.id FROM branches b WHERE b.business_id = o.ordered_by))"),
            0);

  // What the ordering screen writes: a 17-character reference, "2026-12-5" dates, the branch's address.
  Connection connection = server().database().connect();
  // The rowset fetches rows while the loop runs, so the connection has to stay open until the loop
  // ends.
  soci::rowset<soci::row> rows = (connection.sql().prepare
                                  << "SELECT o.payment_ref, o.delivery_date, o.delivery_address, b.address"
                                     " FROM orders o JOIN branches b ON b.id = o.branch_id WHERE o.order_type = 'MOBILE'");
  // Month and day carry no leading zero: "2026-12-5" matches and "2026-12-05" does not.
  const std::regex day(R"([0-9]{4}-[1-9][0-9]?-[1-9][0-9]?)");
  for (const auto& row : rows) {
    EXPECT_EQ(row.get<std::string>(0).size(), 17u);
    EXPECT_TRUE(std::regex_match(row.get<std::string>(1), day)) << row.get<std::string>(1);
    EXPECT_EQ(row.get<std::string>(2), row.get<std::string>(3));
  }
}

TEST_P(DemoTrade, TheDistributorHoldsWhatIsLeftAfterTheUnitsItsOrdersTook) {
  // The table has no alias here, because the price check below refers to the outer row as
  // stock.product_id.
  const std::string medisource = " FROM stock WHERE branch_id = " + std::to_string(world_.distributor.mainBranchId);
  const std::string now = std::to_string(server().clock().nowMs());
  EXPECT_GE(server().scalar("SELECT COUNT(DISTINCT product_id)" + medisource), 150);
  EXPECT_GT(count(medisource + " AND expiry_date < " + now), 0);
  EXPECT_GT(count(" FROM stock WHERE branch_id = " + std::to_string(world_.testDistributor.mainBranchId)), 0);
  // It sells to pharmacies: below what they ask, and above what it paid.
  const std::string pharmacies = std::to_string(world_.pharmacy.id) + ", " + std::to_string(world_.otherPharmacy.id);
  // What a pharmacy asks is its price less a running promotion: 20000 cents with 1500 off makes
  // 18500, and the distributor must be below the lowest such figure. When neither pharmacy stocks
  // the product, MIN gives NULL and only the comparison with the cost still counts.
  EXPECT_EQ(count(medisource + " AND (cost_price_cents > selling_price_cents OR selling_price_cents >="
                               " (SELECT MIN(p.selling_price_cents - CASE WHEN p.promotion = 1 THEN"
                               " COALESCE(p.promotion_amt_cents, 0) ELSE 0 END) FROM stock p"
                               " WHERE p.product_id = stock.product_id AND p.business_id IN (" + pharmacies + ")))"),
            0);

  // Each accepted line not refused took exactly its units, from unexpired lines of its product
  // at the distributor; nothing else took any.
  const std::string takes = "(SELECT COALESCE(SUM(t.quantity), 0) FROM order_stock_takes t WHERE t.order_detail_id = d.id)";
  const std::string lines = " FROM order_details d JOIN orders o ON o.id = d.order_id WHERE o.order_type = 'MOBILE'";
  const std::string taking = lines + " AND o.order_status NOT IN ('PENDING', 'DECLINED') AND d.status <> 'DENIED'";
  // Has to cover the trade lines that `taking` leaves out. A NULL status is named because such a
  // line fails the <> 'DENIED' test there without being equal to 'DENIED'.
  const std::string notTaking =
      lines + " AND (o.order_status IN ('PENDING', 'DECLINED') OR d.status IS NULL OR d.status = 'DENIED')";
  EXPECT_GT(count(taking), 0);
  // The sum is compared, so a line may draw its units from several stock rows.
  EXPECT_EQ(count(taking + " AND " + takes + " <> d.quantity"), 0);
  EXPECT_GT(count(notTaking), 0);
  EXPECT_EQ(count(notTaking + " AND " + takes + " <> 0"), 0);
  EXPECT_EQ(count(" FROM order_stock_takes t JOIN order_details d ON d.id = t.order_detail_id"
                  " JOIN stock s ON s.id = t.stock_id WHERE s.branch_id <> " +
                  std::to_string(world_.distributor.mainBranchId) +
                  " OR s.product_id <> d.product_id OR s.expiry_date < " + now),
            0);
  // No line gave more than it ever held: what it holds now and what was taken from it.
  EXPECT_EQ(count(" FROM order_stock_takes t JOIN stock s ON s.id = t.stock_id WHERE t.quantity > s.quantity +"
                  " (SELECT SUM(u.quantity) FROM order_stock_takes u WHERE u.stock_id = s.id)"),
            0);
}

SELVARINEX_ON_BOTH_ENGINES(DemoTrade);

TEST(DemoSeedPasswords, AreRandomUnlessGivenAndKeptInAPrivateFile) {
  // Sets the seed option directly and gives no password, so the server has to make its own.
  TestServer server(TestServerOptions{.adjust = [](ServerOptions& options) { options.seed = "demo"; }});
  const auto file = server.dataDir() / "demo-accounts.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  // The mask keeps the read, write and execute bits and drops special ones such as set-group-id,
  // so only ordinary access is compared.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::ifstream in(file);
  std::string line, email, password;
  std::getline(in, line);  // heading
  in >> email >> password;
  EXPECT_EQ(email, "owner@uzima.example");
  EXPECT_GE(password.size(), 12u);
  EXPECT_EQ(server.api().post("/auth/login?agent", Json{{"email", email}, {"password", password}}).status, 200);
  // Checked after the sign-in, so the log of that request is covered as well as the log of the
  // seeding.
  EXPECT_EQ(server.logText().find(password), std::string::npos);
}

}  // namespace
}  // namespace selvarinex::server::testing
