/*
 * Checks how a summary answer in JSON becomes OrdersAnalytics. One complete answer is the base,
 * read whole or with one part changed, and a separate small answer checks the order of daily
 * amounts. Parts that may be absent or null come out as empty optionals, while a value of the
 * wrong JSON kind rejects the whole summary with JsonTypeError.
 */
#include "configuration/src/data_models/order_analytics_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Amounts must carry a fraction, as in 123.45 and 0.0, because a bare integer is rejected for
// total_sales and the daily amounts. The weekly totalAmount of 0 is exempt, as that field is kept
// as raw JSON.
Json summaryAnswer() {
  return Json::parse(R"({
    "total_orders": 42, "total_products": 7, "total_sales": 123.45, "total_weekly_sales": 120.5,
    "total_monthly_sales": 140.5, "total_yearly_sales": 140.5, "total_daily_sales": 80.5,
    "periodic_sales": {
      "weekly_sales": [{"totalAmount": 40.0, "day": "Monday"}, {"totalAmount": 0, "day": "Tuesday"}],
      "monthly_sales": [{"week": 1, "total_payment": 60.0}],
      "yearly_sales": [{"month": "January", "total_payment": 140.5}],
      "daily_sales": {"1": 0.0, "2": 20.0, "3": 0.0}
    }
  })");
}

TEST(OrdersAnalytics, ReadsTheSummary) {
  const OrdersAnalytics analytics = OrdersAnalytics::fromJson(summaryAnswer());
  EXPECT_EQ(analytics.totalOrders, 42);
  EXPECT_EQ(analytics.totalProducts, 7);
  EXPECT_EQ(analytics.totalSales, 123.45);
  EXPECT_EQ(analytics.totalDailySales, 80.5);
  EXPECT_EQ(analytics.totalYearlySales, 140.5);
  ASSERT_TRUE(analytics.periodicSales);
  const PeriodicSales& periodic = *analytics.periodicSales;
  ASSERT_EQ(periodic.weeklySales.size(), 2u);
  EXPECT_EQ(periodic.weeklySales[1].day, QString("Tuesday"));
  EXPECT_EQ(periodic.weeklySales[1].totalAmount, Json(0));  // any kind is kept
  ASSERT_EQ(periodic.monthlySales.size(), 1u);
  EXPECT_EQ(periodic.monthlySales[0].week, Json(1));
  EXPECT_EQ(periodic.yearlySales[0]["month"], "January");
  EXPECT_EQ(periodic.dailySales, (DailySales{{"1", 0.0}, {"2", 20.0}, {"3", 0.0}}));
}

// dailySales is a sequence of pairs not sorted by number, so day 10 stays ahead of day 2 and
// back() is the last day received. dailyAmount finds a day by its text key and gives nullopt when
// it is absent, as for 3 here.
TEST(OrdersAnalytics, DailySalesKeepTheOrderReceived) {
  const Json answer = Json::parse(R"({"periodic_sales": {"daily_sales": {"10": 1.5, "2": 2.5, "31": 3.5}}})");
  const DailySales sales = OrdersAnalytics::fromJson(answer).periodicSales->dailySales;
  EXPECT_EQ(sales, (DailySales{{"10", 1.5}, {"2", 2.5}, {"31", 3.5}}));
  EXPECT_EQ(sales.back().first, "31");
  EXPECT_EQ(dailyAmount(sales, "2"), 2.5);
  EXPECT_EQ(dailyAmount(sales, "3"), std::nullopt);
}

// daily_sales is required once periodic_sales is present: an empty object passes, absent or null
// throws. Number kinds are strict both ways, so 123 fails for total_sales and 7.0 fails for
// total_products.
TEST(OrdersAnalytics, KindsAndAbsentParts) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    bool converts;
  };
  const Case cases[] = {
      {"no periodic sales", [](Json& j) { j.erase("periodic_sales"); }, true},
      {"null periodic sales", [](Json& j) { j["periodic_sales"] = nullptr; }, true},
      {"null daily total", [](Json& j) { j["total_daily_sales"] = nullptr; }, true},
      {"empty summary", [](Json& j) { j = Json::object(); }, true},
      {"no weekly or monthly lists",
       [](Json& j) {
         j["periodic_sales"].erase("weekly_sales");
         j["periodic_sales"].erase("monthly_sales");
         j["periodic_sales"].erase("yearly_sales");
       },
       true},
      {"empty daily sales", [](Json& j) { j["periodic_sales"]["daily_sales"] = Json::object(); }, true},
      {"periodic sales without daily sales", [](Json& j) { j["periodic_sales"].erase("daily_sales"); }, false},
      {"null daily sales", [](Json& j) { j["periodic_sales"]["daily_sales"] = nullptr; }, false},
      {"daily amount as text", [](Json& j) { j["periodic_sales"]["daily_sales"]["2"] = "20.0"; }, false},
      {"daily amount null", [](Json& j) { j["periodic_sales"]["daily_sales"]["2"] = nullptr; }, false},
      {"daily amount without fraction", [](Json& j) { j["periodic_sales"]["daily_sales"]["2"] = 20; }, false},
      {"total sales without fraction", [](Json& j) { j["total_sales"] = 123; }, false},
      {"product count with fraction", [](Json& j) { j["total_products"] = 7.0; }, false},
      {"weekly sale not an object", [](Json& j) { j["periodic_sales"]["weekly_sales"][0] = 40.0; }, false},
      {"weekly day as number", [](Json& j) { j["periodic_sales"]["weekly_sales"][0]["day"] = 1; }, false},
      {"monthly sales not a list", [](Json& j) { j["periodic_sales"]["monthly_sales"] = Json::object(); }, false},
      {"summary not an object", [](Json& j) { j = Json::array(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh answer per case keeps one edit from leaking into the next.
    Json answer = summaryAnswer();
    c.edit(answer);
    if (c.converts) {
      EXPECT_NO_THROW(OrdersAnalytics::fromJson(answer));
    } else {
      EXPECT_THROW(OrdersAnalytics::fromJson(answer), JsonTypeError);
    }
  }
  // The table proves only that nothing is thrown; this also shows that an erased part and a null
  // total both read as empty optionals.
  Json bare = summaryAnswer();
  bare.erase("periodic_sales");
  bare["total_daily_sales"] = nullptr;
  const OrdersAnalytics analytics = OrdersAnalytics::fromJson(bare);
  EXPECT_FALSE(analytics.periodicSales);
  EXPECT_FALSE(analytics.totalDailySales);
}

}  // namespace
