/*
 * Turns an optional sales summary into the title and value pairs and the daily series the
 * dashboard draws. The figure lists go through shared helpers that check first for the summary and
 * then for the single value in it, so a missing summary and a missing value end in the same
 * fallback.
 */
#include "app_ui/src/sreens/dashboard_ui/dashboard_inputs.h"

#include "configuration/src/utils.h"

namespace {

QString moneyOr(const std::optional<double>& amount, const QString& fallback) {
  return amount ? money(*amount) : fallback;
}

// No summary, no count and a real count of 0 all read "0".
QString countOf(const std::optional<OrdersAnalytics>& analytics) {
  return analytics && analytics->totalProducts ? QString::number(*analytics->totalProducts) : QStringLiteral("0");
}

// The member pointer lets one null check serve different amounts, giving nullopt when there is no
// summary.
template <class Field>
std::optional<double> field(const std::optional<OrdersAnalytics>& analytics, Field OrdersAnalytics::*member) {
  return analytics ? (*analytics).*member : std::nullopt;
}

}  // namespace

std::array<DashboardFigure, 3> mobileFigures(const std::optional<OrdersAnalytics>& analytics) {
  return {{
      {QStringLiteral("Sales Today"), moneyOr(field(analytics, &OrdersAnalytics::totalDailySales), QStringLiteral("ksh 0"))},
      {QStringLiteral("Total Stock"), countOf(analytics)},
      {QStringLiteral("Total Sales"), moneyOr(field(analytics, &OrdersAnalytics::totalSales), QStringLiteral("0"))},
  }};
}

std::array<DashboardFigure, 3> desktopFigures(const std::optional<OrdersAnalytics>& analytics) {
  return {{
      {QStringLiteral("Today sales"), moneyOr(field(analytics, &OrdersAnalytics::totalDailySales), QStringLiteral("Ksh 0"))},
      {QStringLiteral("Total sales"), moneyOr(field(analytics, &OrdersAnalytics::totalSales), QStringLiteral("Ksh 0"))},
      {QStringLiteral("Total products"), countOf(analytics)},
  }};
}

DailySales dailySalesOf(const std::optional<OrdersAnalytics>& analytics) {
  return analytics && analytics->periodicSales ? analytics->periodicSales->dailySales : DailySales{};
}
