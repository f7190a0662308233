/*
 * Sets up the trade the order tests share: products, stock lines and extra users go straight to
 * the database, while orders are placed and moved on through the server's HTTP interface. Tests
 * then read stock back with plain queries and orders as JSON. Prices enter as decimal amounts and
 * are stored in cents. Logins are cached per email, so the request helpers need only an address.
 */
#include "tests/server/order_fixture.h"

#include <chrono>
#include <cstdio>

#include "server/store/account_store.h"
#include "server/store/stock_store.h"

namespace selvarinex::server::testing {

std::string shopDate(int daysAhead, bool leadingZeros) {
  using namespace std::chrono;
  // Three hours are added to UTC before the time is cut to a whole day, so the date turns at local
  // midnight: at 22:30 UTC on 4 January, daysAhead 1 gives "2026-1-6". The base is the system
  // clock, not server().clock().
  const auto nairobi = system_clock::now() + hours(3) + days(daysAhead);
  const year_month_day date{floor<days>(nairobi)};
  char text[16];
  std::snprintf(text, sizeof text, leadingZeros ? "%d-%02u-%02u" : "%d-%u-%u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

Json placeBody(Id supplierId, const std::vector<OrderItem>& items) {
  Json details = Json::array();
  double subtotal = 0.0, vat = 0.0;
  for (const auto& item : items) {
    const double total = item.price * static_cast<double>(item.quantity);
    subtotal += total;
    vat += item.unitTax * static_cast<double>(item.quantity);
    details.push_back(Json{{"product_id", item.productId},
                           {"quantity", item.quantity},
                           {"item_price", item.price},
                           {"total_price", total}});
  }
  // Line totals leave VAT out but the payment includes it: 8 units at 100 with 16 tax each give
  // total_price 800 and add 928 to payment_amount.
  return Json{{"order_type", "MOBILE"},      {"payment_amount", subtotal + vat},
              {"payment_type", "MPESA"},     {"payment_ref", "ordr_0123456789ab"},
              {"delivery_date", shopDate(1)}, {"delivery_period", "MORNING"},
              {"delivery_type", "INTERNAL"}, {"ordered_to", supplierId},
              {"order_details", details}};
}

// The reference stays valid as more users log in, because std::map does not move its entries. The
// map has no lock, so a test with threads must fetch its tokens before starting them.
const std::string& TradeTest::token(const std::string& email) {
  auto found = tokens_.find(email);
  if (found == tokens_.end()) found = tokens_.emplace(email, api().tokenFor(email)).first;
  return found->second;
}

Id TradeTest::businessOf(const std::string& email) {
  return server().scalar("SELECT business_id FROM users WHERE email = '" + email + "'");
}

Id TradeTest::branchOf(const std::string& email) {
  return server().scalar("SELECT branch_id FROM users WHERE email = '" + email + "'");
}

Id TradeTest::mainBranchOf(Id businessId) {
  return server().scalar("SELECT id FROM branches WHERE is_main = 1 AND business_id = " + std::to_string(businessId));
}

Id TradeTest::newProduct(const std::string& name) {
  Connection connection = server().database().connect();
  const long long now = server().clock().nowMs();
  Id id = 0;
  // soci runs the statement when the full expression ends, and only then does `id` hold the new
  // key.
  connection.sql() << "INSERT INTO products (name, brand, created_at, modified_at) VALUES (:name, 'Acme', :at, :mat)"
                      " RETURNING id",
      soci::use(name), soci::use(now), soci::use(now), soci::into(id);
  return id;
}

Id TradeTest::stockLine(Id productId, long long quantity, std::optional<long long> expiryMs, double sellingPrice,
                        std::optional<double> taxRate, const std::string& owner) {
  Connection connection = server().database().connect();
  NewStockLine line;
  line.productId = productId;
  line.quantity = quantity;
  line.alertQuantity = 5;
  line.desiredQuantity = 50;
  // Rounded, not truncated, since 19.99 * 100 falls just under 1999 in floating point. The cost is
  // 60% of the selling price: the default 100.0 gives 10000 and 6000 cents.
  line.sellingPriceCents = std::llround(sellingPrice * 100);
  line.costPriceCents = std::llround(sellingPrice * 60);
  line.taxable = taxRate.has_value();
  line.taxRate = taxRate;
  line.expiryMs = expiryMs;
  const Id business = businessOf(owner);
  return StockStore(connection, server().clock().nowMs())
      .add(business, mainBranchOf(business), line,
           server().scalar("SELECT id FROM users WHERE email = '" + owner + "'"));
}

std::string TradeTest::newUser(const std::string& colleagueOf, const std::string& role, std::optional<Id> branchId) {
  // The counter is raised before use, so two users made for the same colleague in one test still
  // get different emails.
  const std::string email = "staff" + std::to_string(++users_) + "." + colleagueOf;
  Connection connection = server().database().connect();
  NewUser user{email,
               server().service().context().passwords.hash(kDemoPassword),
               "Staff",
               std::to_string(users_),
               "070000000" + std::to_string(users_ % 10),
               false,
               {role}};
  AccountStore(connection, server().clock().nowMs())
      .createUser(businessOf(colleagueOf), branchId.value_or(branchOf(colleagueOf)), user, std::nullopt);
  return email;
}

void TradeTest::run(const std::string& sql) {
  Connection connection = server().database().connect();
  connection.sql() << sql;
}

long long TradeTest::quantityOf(Id lineId) {
  return server().scalar("SELECT quantity FROM stock WHERE id = " + std::to_string(lineId));
}

// SUM over no rows is NULL; COALESCE makes a branch without the product read as 0.
long long TradeTest::unitsIn(Id branchId, Id productId) {
  return server().scalar("SELECT COALESCE(SUM(quantity), 0) FROM stock WHERE deleted_at IS NULL AND branch_id = " +
                         std::to_string(branchId) + " AND product_id = " + std::to_string(productId));
}

long long TradeTest::linesIn(Id branchId, Id productId) {
  return server().scalar("SELECT COUNT(*) FROM stock WHERE deleted_at IS NULL AND branch_id = " +
                         std::to_string(branchId) + " AND product_id = " + std::to_string(productId));
}

Answer TradeTest::place(const Json& body, const std::string& email, std::optional<Id> branch) {
  return api().post("/orders/place", body, token(email), branch);
}

Id TradeTest::placed(const std::vector<OrderItem>& items) {
  const Answer answer = place(placeBody(businessOf(kDistributor), items));
  // EXPECT, because gtest's ASSERT macros do not compile in a function that returns a value. After
  // a failure the caller goes on with id 0.
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.status == 200 ? answer.json()["id"].get<Id>() : 0;
}

Answer TradeTest::setStatus(Id orderId, const Json& body, const std::string& email, std::optional<Id> branch) {
  return api().put("/orders/" + std::to_string(orderId), body, token(email), branch);
}

Json TradeTest::order(Id orderId, const std::string& email) {
  const Answer answer = api().get("/orders/" + std::to_string(orderId), token(email));
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.status == 200 ? answer.json() : Json::object();
}

Json TradeTest::lineOf(const Json& order, Id productId) {
  // Gives the first line whose first stock entry is of the product, so a second line of the same
  // product would not be reached.
  for (const auto& line : order["orderDetails"])
    if (line["stocks"][0]["product"]["id"] == productId) return line;
  ADD_FAILURE() << "no line of product " << productId;
  return Json::object();
}

}  // namespace selvarinex::server::testing
