#pragma once
// The sales summary behind the dashboard, as "/orders/analytics" answers it. Only today's and
// all-time sales, the stock count and the per-day series of the current month are shown; the other
// figures are kept as received.

#include "configuration/src/json_read.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Sales per day of the current month: the day of the month as decimal text and its amount, in the
// order the backend listed them (the graphs take the last entry as the last day received).
using DailySales = std::vector<std::pair<QString, double>>;

// The amount of one day; none when the day is not in the series.
std::optional<double> dailyAmount(const DailySales& sales, const QString& day);

struct WeeklySale {
  Json totalAmount;  // kept as received
  std::optional<QString> day;

  static WeeklySale fromJson(const Json& json);
};

struct MonthlySale {
  Json week;  // kept as received
  Json totalPayment;

  static MonthlySale fromJson(const Json& json);
};

struct PeriodicSales {
  std::vector<WeeklySale> weeklySales;    // empty when absent
  std::vector<MonthlySale> monthlySales;  // empty when absent
  Json yearlySales;                       // kept as received; null when absent
  DailySales dailySales;                  // required: a summary without it does not convert

  static PeriodicSales fromJson(const Json& json);
};

struct OrdersAnalytics {
  std::optional<qint64> totalOrders;
  std::optional<qint64> totalProducts;
  std::optional<double> totalSales;
  std::optional<double> totalWeeklySales;
  std::optional<double> totalMonthlySales;
  std::optional<double> totalYearlySales;
  std::optional<double> totalDailySales;
  std::optional<PeriodicSales> periodicSales;

  static OrdersAnalytics fromJson(const Json& json);
};
