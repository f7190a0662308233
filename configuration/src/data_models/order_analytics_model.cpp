/*
 * Converts the analytics answer into plain records from the outermost object inwards: the totals
 * first, then the periodic part with its weekly and monthly lists and the daily series. Nothing
 * here catches a conversion error, so a caller gets a whole summary or an exception. dailyAmount
 * then looks up one day in a finished series.
 */
#include "configuration/src/data_models/order_analytics_model.h"

#include <algorithm>

namespace {

DailySales readDailySales(const Json& json) {
  const Json& days = requireObject(json, "daily_sales");
  DailySales sales;
  sales.reserve(days.size());
  for (const auto& [day, amount] : days.items()) {
    // An integer is refused as well as a text: 1200.0 is taken, while 1200 throws an error that
    // names the day.
    if (!amount.is_number_float()) throw JsonTypeError(day, "number with a fraction", &amount);
    sales.emplace_back(QString::fromStdString(day), amount.get<double>());
  }
  return sales;
}

}  // namespace

std::optional<double> dailyAmount(const DailySales& sales, const QString& day) {
  // Days are compared as text, so "5" does not find an entry "05"; if a day were repeated, the
  // first entry would win.
  const auto found = std::find_if(sales.begin(), sales.end(), [&](const auto& entry) { return entry.first == day; });
  // None keeps a day that is not listed apart from a day listed with an amount of 0.
  if (found == sales.end()) return std::nullopt;
  return found->second;
}

WeeklySale WeeklySale::fromJson(const Json& json) {
  expectObject(json);
  WeeklySale sale;
  sale.totalAmount = readAny(json, "totalAmount");
  sale.day = readText(json, "day");
  return sale;
}

MonthlySale MonthlySale::fromJson(const Json& json) {
  expectObject(json);
  MonthlySale sale;
  sale.week = readAny(json, "week");
  sale.totalPayment = readAny(json, "total_payment");
  return sale;
}

PeriodicSales PeriodicSales::fromJson(const Json& json) {
  expectObject(json);
  PeriodicSales sales;
  sales.weeklySales = readRecordList<WeeklySale>(json, "weekly_sales");
  sales.monthlySales = readRecordList<MonthlySale>(json, "monthly_sales");
  sales.yearlySales = readAny(json, "yearly_sales");
  sales.dailySales = readDailySales(json);
  return sales;
}

OrdersAnalytics OrdersAnalytics::fromJson(const Json& json) {
  expectObject(json);
  OrdersAnalytics analytics;
  analytics.totalOrders = readInt(json, "total_orders");
  analytics.totalProducts = readInt(json, "total_products");
  analytics.totalSales = readNumber(json, "total_sales");
  analytics.totalWeeklySales = readNumber(json, "total_weekly_sales");
  analytics.totalMonthlySales = readNumber(json, "total_monthly_sales");
  analytics.totalYearlySales = readNumber(json, "total_yearly_sales");
  analytics.totalDailySales = readNumber(json, "total_daily_sales");
  // Without a periodic part the field stays empty and the totals still convert; a part that is
  // there but has no valid daily sales fails the whole summary.
  if (const auto periodic = readObject(json, "periodic_sales")) analytics.periodicSales = PeriodicSales::fromJson(*periodic);
  return analytics;
}
