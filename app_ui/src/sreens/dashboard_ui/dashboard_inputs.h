#pragma once
// What the dashboard screens are given: the summary's state, where the user works, and what the
// user's roles offer. Figures fall back to fixed texts while there is no summary.
#include "configuration/src/data_models/order_analytics_model.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class QWidget;

struct DashboardBusinessInfo {
  QString branchName;
  QString businessName;
  QString businessType;
  QString logoUrl{};  // the business's logo, "" without one
  bool operator==(const DashboardBusinessInfo&) const = default;
};

struct DashboardInputs {
  bool isError = false;
  bool isLoading = false;
  std::optional<OrdersAnalytics> analytics;
  DashboardBusinessInfo businessInfo;
  // Makes the branch switcher shown in a dialog; empty while there is no summary.
  std::function<QWidget*()> switchBranch;
  bool showPos = false;
  bool showManageStock = false;
  // Saves the month's daily sales as a file; empty while there is no summary.
  std::function<void()> onExportDailySales{};
};

struct DashboardFigure {
  QString title;
  QString value;
  bool operator==(const DashboardFigure&) const = default;
};

// "Sales Today", "Total Stock", "Total Sales" of the narrow layout.
std::array<DashboardFigure, 3> mobileFigures(const std::optional<OrdersAnalytics>& analytics);
// "Today sales", "Total sales", "Total products" of the wide layout.
std::array<DashboardFigure, 3> desktopFigures(const std::optional<OrdersAnalytics>& analytics);
// The series the graph is drawn from; empty when the summary has none.
DailySales dailySalesOf(const std::optional<OrdersAnalytics>& analytics);
