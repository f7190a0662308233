/*
 * Checks the sales summary twice over: first the pure calculation from prepared day figures, then
 * the /orders/analytics answer of a running server whose clock the tests move. The common thread
 * is that sales belong to the shop's local days, not to UTC days. Server tests pick a future
 * month, advance the clock, store sales through the API or straight in the database, and compare
 * the summary with sums worked out by hand. Amounts are stored in cents and answered as decimal
 * numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "server/common/local_time.h"
#include "server/http/analytics_summary.h"
#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

using namespace std::chrono;

// Offset from UTC in minutes.
constexpr int kNairobi = 180;
constexpr long long kDayMs = 86'400'000;

long long at(const std::string& localDateTime, int offset = kNairobi) {
  return parseLocalDateTime(localDateTime, offset).value();
}
// Number of the local day, counted from 1970-01-01. The offset is added back because local
// midnight is an earlier instant in UTC: for 1970-01-02 in Nairobi, at() gives 75,600,000 ms, plus
// 10,800,000 ms makes exactly one day, so the result is 1. Without it the division would give 0.
long long shopDay(const std::string& localDate, int offset = kNairobi) {
  return (at(localDate, offset) + offset * 60'000LL) / kDayMs;
}

// Returns the keys in iteration order, so comparisons also check the order in which the answer
// lists them. Sorted as text, "10" would come before "2".
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(SalesSummary, DailySalesHoldEveryDayOfTheMonthInOrder) {
  struct Case {
    std::string today;
    std::size_t days;
  };
  for (const Case& c : {Case{"2024-02-10T12:00", 29}, Case{"2023-02-28T23:59", 28}, Case{"2025-04-30T08:00", 30},
                        Case{"2025-12-01T00:00", 31}}) {
    SummaryFigures figures{at(c.today), kNairobi, {}, {}, 0};
    const Json daily = salesSummaryJson(figures)["periodic_sales"]["daily_sales"];
    std::vector<std::string> expected;
    for (std::size_t day = 1; day <= c.days; ++day) expected.push_back(std::to_string(day));
    EXPECT_EQ(keysOf(daily), expected) << c.today;
    // dump() shows the written form: a day without sales must read 0.0, not the integer 0 or null.
    for (const auto& [key, value] : daily.items()) EXPECT_EQ(value.dump(), "0.0") << c.today << " " << key;
  }
}

TEST(SalesSummary, TotalsFollowTheShopsDaysWeeksMonthsAndYear) {
  // Wednesday 8 January 2025: the week began on Monday 6 January, the month on the 1st.
  SummaryFigures figures{at("2025-01-08T15:00"), kNairobi, {}, {12345, 42}, 7};
  // Each entry is a day number, cents and an order count. The week takes 40.00 + 80.50 = 120.50,
  // and month and year add the 20.00 of 2 January for 140.50; the 10.00 of 31 December falls
  // outside all of them. The overall total comes from its own figure, 12345 cents, and not from
  // these days.
  figures.days = {{shopDay("2024-12-31"), 1000, 1},  {shopDay("2025-01-02"), 2000, 1},
                  {shopDay("2025-01-06"), 4000, 2},  {shopDay("2025-01-08"), 8050, 3}};
  const Json summary = salesSummaryJson(figures);
  EXPECT_EQ(summary["total_daily_sales"].dump(), "80.5");
  EXPECT_EQ(summary["total_weekly_sales"].dump(), "120.5");
  EXPECT_EQ(summary["total_monthly_sales"].dump(), "140.5");
  EXPECT_EQ(summary["total_yearly_sales"].dump(), "140.5");
  EXPECT_EQ(summary["total_sales"].dump(), "123.45");
  EXPECT_EQ(summary["total_orders"], 42);
  EXPECT_EQ(summary["total_products"], 7);
  EXPECT_EQ(keysOf(summary), (std::vector<std::string>{"total_orders", "total_products", "total_sales",
                                                       "total_weekly_sales", "total_monthly_sales",
                                                       "total_yearly_sales", "total_daily_sales", "periodic_sales"}));

  const Json& periodic = summary["periodic_sales"];
  EXPECT_EQ(periodic["daily_sales"]["2"].dump(), "20.0");
  EXPECT_EQ(periodic["daily_sales"]["8"].dump(), "80.5");
  ASSERT_EQ(periodic["weekly_sales"].size(), 7u);
  EXPECT_EQ(periodic["weekly_sales"][0]["day"], "Monday");
  EXPECT_EQ(periodic["weekly_sales"][0]["totalAmount"].dump(), "40.0");
  EXPECT_EQ(periodic["weekly_sales"][2]["totalAmount"].dump(), "80.5");
  // The month is cut by day of the month, not at Mondays: 2 and 6 January share the first part
  // (20.00 + 40.00), while the 8th opens the second. January's 31 days need five parts.
  ASSERT_EQ(periodic["monthly_sales"].size(), 5u);
  EXPECT_EQ(periodic["monthly_sales"][0]["total_payment"].dump(), "60.0");
  EXPECT_EQ(periodic["monthly_sales"][1]["total_payment"].dump(), "80.5");
  ASSERT_EQ(periodic["yearly_sales"].size(), 12u);
  EXPECT_EQ(periodic["yearly_sales"][0]["total_payment"].dump(), "140.5");

  // The window the store is asked for starts at the earlier of Monday and 1 January.
  const SummaryWindow window = summaryWindow(figures.nowMs, kNairobi);
  // Monday is 6 January here, so 1 January is the earlier start. In the last check, on Thursday 2
  // January, Monday 30 December comes first.
  EXPECT_EQ(window.fromMs, at("2025-01-01"));
  // The window ends at the local midnight after today, so it covers the whole current day.
  EXPECT_EQ(window.toMs, at("2025-01-09"));
  EXPECT_EQ(summaryWindow(at("2025-01-02T10:00"), kNairobi).fromMs, at("2024-12-30"));
}

class Analytics : public ShopTest {
 protected:
  // Moves the server's clock forward to the shop-local instant given (the clock never goes back).
  void clockTo(long long instantMs) {
    const long long now = server().clock().nowMs();
    // A failed ASSERT leaves only this helper; the calling test carries on with the clock unmoved.
    ASSERT_GT(instantMs, now);
    server().clock().advance(milliseconds(instantMs - now));
    forgetTokens();  // tokens may have expired on the way
  }

  // The 15th of the month two months ahead, so no demo sale falls on the days looked at.
  std::string testDay() {
    // Sixty days on and then back or forward to the 15th is at least 44 days ahead, even when the
    // 60 days end on a 31st. Being mid-month, the 14th and 16th lie in the same month, so tests
    // build them from the first eight characters, "YYYY-MM-".
    const auto later = floor<days>(system_clock::now()) + days(60);
    const year_month_day date{later};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-15", int(date.year()), unsigned(date.month()));
    return text;
  }

  Json summary(const std::string& email, std::optional<Id> branch = {}) {
    const Answer answer = api().get("/orders/analytics", token(email), branch);
    EXPECT_EQ(answer.status, 200) << answer.body;
    // An unsuccessful answer is recorded as a failure and becomes an empty object, so its body is
    // not read as a summary.
    return answer.status == 200 ? answer.json() : Json::object();
  }
};

TEST_P(Analytics, TodayIsTheShopsDayNotTheUtcDay) {
  const std::string today = testDay();
  const std::string yesterday = today.substr(0, 8) + "14";
  clockTo(at(yesterday + "T23:50:00"));
  const Id line = addLine(main(), {{"quantity", 100}, {"selling_price", 10.0}});
  const Id westlandsLine = addLine(westlands(), {{"quantity", 100}, {"selling_price", 10.0}});
  ASSERT_EQ(sell(kOwner, saleBody({{line, productId(), 1, 10.0}})).status, 200);  // 10.0 late yesterday

  // 00:30 in Nairobi is still yesterday in UTC; it counts for today.
  clockTo(at(today + "T00:30:00"));
  ASSERT_EQ(sell(kOwner, saleBody({{line, productId(), 2, 10.0}})).status, 200);
  // 5 x 10.0 = 50.0 for Westlands, which must stay out of the main branch's figures and show up
  // when that branch is asked for.
  ASSERT_EQ(sell(kCashier, saleBody({{westlandsLine, productId(), 5, 10.0}})).status, 200);  // another branch

  clockTo(at(today + "T10:00:00"));
  const Json figures = summary(kOwner);
  // The owner's two sales were made at 20:50 and 21:30 UTC on the 14th. Grouped by UTC days, both
  // would land there and today would show 0.0 instead of 20.0.
  EXPECT_EQ(figures["total_daily_sales"].dump(), "20.0");
  const Json& daily = figures["periodic_sales"]["daily_sales"];
  EXPECT_EQ(daily["15"].dump(), "20.0");
  EXPECT_EQ(daily["14"].dump(), "10.0");
  EXPECT_EQ(daily["16"].dump(), "0.0");
  EXPECT_EQ(daily["1"].dump(), "0.0");
  EXPECT_EQ(keysOf(daily).front(), "1");
  // The month depends on when the test runs, so only the shortest possible length is certain.
  EXPECT_GE(keysOf(daily).size(), 28u);
  EXPECT_TRUE(figures["total_sales"].is_number_float());
  EXPECT_TRUE(figures["total_monthly_sales"].is_number_float());
  EXPECT_EQ(figures["total_products"], server().scalar("SELECT COUNT(*) FROM stock WHERE branch_id = " +
                                                       std::to_string(main()) + " AND deleted_at IS NULL"));
  EXPECT_EQ(figures["total_orders"],
            server().scalar("SELECT COUNT(*) FROM orders WHERE order_type = 'POS' AND branch_id = " +
                            std::to_string(main())));

  EXPECT_EQ(summary(kOwner, westlands())["total_daily_sales"].dump(), "50.0");
  // With no branch named, the cashier gets Westlands, where the cashier's sale was made.
  EXPECT_EQ(summary(kCashier)["total_daily_sales"].dump(), "50.0");

  // The history dates the sale in the shop's time too.
  const Json sales = api().get("/pos", token(kOwner)).json();
  // The newest sale is last in the history; 16 characters reach as far as the minutes.
  EXPECT_EQ(sales.back()["order_date"].get<std::string>().substr(0, 16), today + "T00:30");
}

TEST_P(Analytics, AShopInAnotherZoneCountsItsOwnDays) {
  const std::string today = testDay();
  // Lagos is an hour behind Nairobi: 23:30 on the 14th there is 01:30 on the 15th in Nairobi.
  Connection connection = server().database().connect();
  const Id business = server().scalar("SELECT business_id FROM branches WHERE id = " + std::to_string(main()));
  // Written straight to the database, with zone name and offset changed together so that they
  // agree.
  connection.sql() << "UPDATE businesses SET time_zone = 'Africa/Lagos', utc_offset_minutes = 60 WHERE id = :id",
      soci::use(business);
  clockTo(at(today.substr(0, 8) + "14T23:30:00", 60));
  const Id line = addLine(main(), {{"quantity", 100}, {"selling_price", 10.0}});
  ASSERT_EQ(sell(kOwner, saleBody({{line, productId(), 3, 10.0}})).status, 200);
  clockTo(at(today + "T09:00:00", 60));
  const Json daily = summary(kOwner)["periodic_sales"]["daily_sales"];
  // The sale took place at 22:30 UTC. With Nairobi's offset it would be counted on the 15th, with
  // Lagos's it stays on the 14th.
  EXPECT_EQ(daily["14"].dump(), "30.0");
  EXPECT_EQ(daily["15"].dump(), "0.0");
  EXPECT_EQ(api().get("/pos", token(kOwner)).json().back()["order_date"].get<std::string>().substr(0, 16),
            today.substr(0, 8) + "14T23:30");
}

// Figures far beyond anything a request may carry, as old data or another program may have written
// them: sums that leave the 64-bit range must neither fail the summary nor wrap round.
TEST_P(Analytics, HugeStoredFiguresStillAnswerWithSaneTotals) {
  constexpr long long kMost = std::numeric_limits<long long>::max();
  constexpr long long kLarge = 6'000'000'000'000'000'000;  // two of them leave the 64-bit range
  const std::string today = testDay();
  const std::string yesterday = today.substr(0, 8) + "14";
  clockTo(at(today + "T12:00:00"));
  const Id branch = homeBranch(kOtherOwner);
  const Id business = server().scalar("SELECT business_id FROM branches WHERE id = " + std::to_string(branch));
  const Id line = addLine(branch, {}, kOtherOwner);

  Connection connection = server().database().connect();
  // Inserts a finished counter sale directly, past the checks a request goes through. The values
  // are bound by position, so the order of the soci::use calls must match the placeholders.
  const auto storeSale = [&](const std::string& when, long long cents) {
    const long long date = at(when);
    connection.sql() << "INSERT INTO orders (order_type, business_id, branch_id, order_status, order_date,"
                        " payment_amount_cents, discount_cents, payment_status, created_at, modified_at)"
                        " VALUES ('POS', :business, :branch, 'DELIVERED', :date, :amount, 0, 'PAID', :at, :mat)",
        soci::use(business), soci::use(branch), soci::use(date), soci::use(cents), soci::use(date), soci::use(date);
  };
  // Yesterday adds up to a figure that fits, through a running sum that does not.
  storeSale(yesterday + "T09:00:00", kLarge);
  storeSale(yesterday + "T10:00:00", kLarge);
  // The exact sum is 6e18 again. Limiting the running sum at each step would give about 3.2e18
  // instead, so a limit may be applied only to the finished total.
  storeSale(yesterday + "T11:00:00", -kLarge);
  // Today's cannot fit at all.
  storeSale(today + "T09:00:00", kMost);
  storeSale(today + "T10:00:00", kMost);
  // The sale stored last is also today's latest, so the detail row added to it is found under
  // sales.back() further down.
  const Id lastSale = server().scalar("SELECT MAX(id) FROM orders");
  connection.sql() << "INSERT INTO order_details (order_id, stock_id, product_id, quantity, item_price_cents,"
                      " total_price_cents, created_at, modified_at)"
                      " VALUES (:order, :stock, :product, :quantity, :item, :total, 0, 0)",
      soci::use(lastSale), soci::use(line), soci::use(productId()), soci::use(kMost), soci::use(kMost),
      soci::use(kMost);
  connection.sql() << "UPDATE stock SET quantity = :most, selling_price_cents = :price WHERE id = :id",
      soci::use(kMost), soci::use(kMost), soci::use(line);

  const Json figures = summary(kOtherOwner);
  // Stops here if summary() returned an empty object, because the lookups on the const object
  // below need their keys to be present.
  ASSERT_TRUE(figures.contains("periodic_sales"));
  const double most = static_cast<double>(kMost) / 100.0;
  EXPECT_EQ(figures["total_orders"], 5);
  EXPECT_EQ(figures["periodic_sales"]["daily_sales"]["14"].get<double>(), static_cast<double>(kLarge) / 100.0);
  // Twice the 64-bit maximum is held at the maximum, so the total neither turns negative nor
  // fails.
  EXPECT_EQ(figures["total_daily_sales"].get<double>(), most);
  EXPECT_EQ(figures["total_sales"].get<double>(), most);
  EXPECT_EQ(figures["total_monthly_sales"].get<double>(), most);
  EXPECT_EQ(figures["total_yearly_sales"].get<double>(), most);

  // The history and the stock read the same rows back as they are.
  const Answer history = api().get("/pos", token(kOtherOwner));
  ASSERT_EQ(history.status, 200) << history.body;
  const Json sales = history.json();
  ASSERT_EQ(sales.size(), 5u);
  // The third sale by time is yesterday's negative one, which the history must show unchanged.
  EXPECT_EQ(sales[2]["payment_amount"].get<double>(), -static_cast<double>(kLarge) / 100.0);
  EXPECT_EQ(sales.back()["orderDetails"][0]["quantity"], kMost);
  EXPECT_EQ(sales.back()["orderDetails"][0]["total_price"].get<double>(), most);
  const auto stocked = lineIn(stockOf(kOtherOwner), line);
  ASSERT_TRUE(stocked.has_value());
  EXPECT_EQ((*stocked)["selling_price"].get<double>(), most);
}

TEST_P(Analytics, NeedsASignInAndAnAllowedBranch) {
  // No token gives 401. A valid token for a branch outside the user's reach gives 403, whether it
  // is another branch of the business or another business's.
  EXPECT_EQ(api().get("/orders/analytics").status, 401);
  EXPECT_EQ(api().get("/orders/analytics", token(kCashier), main()).status, 403);
  EXPECT_EQ(api().get("/orders/analytics", token(kOwner), homeBranch(kOtherOwner)).status, 403);
}

// A distributor's takings are the orders it supplied, from the day the pharmacy took delivery, on
// top of anything it sold at its own counter; the ordering pharmacy's figures do not move.
TEST_P(Analytics, ASupplierCountsWhatItDeliveredOnTheDayOfDelivery) {
  const std::string today = testDay();
  const std::string yesterday = today.substr(0, 8) + "14";
  clockTo(at(today + "T10:00:00"));
  const Id supplier = server().scalar("SELECT business_id FROM branches WHERE id = " +
                                      std::to_string(homeBranch(kDistributor)));
  // Receives a delivered order that must not count for the supplier under test.
  const Id otherSupplier = server().scalar("SELECT id FROM businesses WHERE name = 'Testline Pharma Supplies'");
  const Id pharmacy = server().scalar("SELECT business_id FROM branches WHERE id = " + std::to_string(main()));
  // The demo data already holds deliveries, so both summaries are taken beforehand and totals are
  // checked as differences. The clock is set first and does not move again, so the periods stay
  // the same.
  const Json supplierBefore = summary(kDistributor);
  const Json pharmacyBefore = summary(kOwner);
  ASSERT_GT(supplierBefore["total_orders"].get<long long>(), 0);  // the demo's year of deliveries

  struct TradeOrder {
    Id to;
    std::string status;
    std::optional<std::string> deliveredAt;
    long long cents;
  };
  const std::vector<TradeOrder> orders{
      {supplier, "DELIVERED", today + "T00:30:00", 123450},  // still yesterday in UTC
      {supplier, "DELIVERED", yesterday + "T16:00:00", 2000},
      {supplier, "SHIPPED", std::nullopt, 70000},
      {supplier, "PENDING", std::nullopt, 80000},
      {otherSupplier, "DELIVERED", today + "T08:00:00", 90000},
  };
  Connection connection = server().database().connect();
  for (const auto& order : orders) {
    // All four orders are placed on the 14th, so one that counts on the 15th can only have got
    // there by its delivery time.
    const long long placed = at(yesterday + "T09:00:00");
    long long delivered = order.deliveredAt ? at(*order.deliveredAt) : 0;
    // The indicator stores NULL for an undelivered order; the 0 in delivered is then ignored.
    soci::indicator deliveredIndicator = order.deliveredAt ? soci::i_ok : soci::i_null;
    connection.sql() << "INSERT INTO orders (order_type, business_id, branch_id, ordered_by, ordered_to, order_status,"
                        " order_date, payment_amount_cents, payment_status, delivered_at, created_at, modified_at)"
                        " VALUES ('MOBILE', :business, :branch, :by, :to, :status, :date, :amount, 'UNPAID',"
                        " :delivered, :at, :mat)",
        soci::use(pharmacy), soci::use(main()), soci::use(pharmacy), soci::use(order.to), soci::use(order.status),
        soci::use(placed), soci::use(order.cents), soci::use(delivered, deliveredIndicator), soci::use(placed),
        soci::use(placed);
  }
  const Id line = addLine(homeBranch(kDistributor), {{"quantity", 100}, {"selling_price", 10.0}}, kDistributor);
  ASSERT_EQ(sell(kDistributor, saleBody({{line, productId(), 3, 10.0}})).status, 200);

  const Json figures = summary(kDistributor);
  // 1234.50 delivered today plus 3 x 10.0 sold at the counter. The delivery counts although it is
  // unpaid.
  EXPECT_EQ(figures["total_daily_sales"].dump(), "1264.5");
  // Only the 20.00 delivered that day, although the other orders were placed on it too.
  EXPECT_EQ(figures["periodic_sales"]["daily_sales"]["14"].dump(), "20.0");
  EXPECT_DOUBLE_EQ(figures["total_sales"].get<double>(), supplierBefore["total_sales"].get<double>() + 1284.5);
  // Two deliveries and one counter sale; the shipped, the pending and the other supplier's order
  // add nothing.
  EXPECT_EQ(figures["total_orders"], supplierBefore["total_orders"].get<long long>() + 3);
  // Compares the whole summary, so being the buyer must not change a single figure.
  EXPECT_EQ(summary(kOwner), pharmacyBefore);
}

// TEST_P bodies run only once their suite is instantiated with parameters.
SELVARINEX_ON_BOTH_ENGINES(Analytics);

}  // namespace
}  // namespace selvarinex::server::testing
