#pragma once
// The narrow dashboard: logo and notifications, the business card, the quick actions, the swiping
// figures, the graph's heading (tap to choose the period) and the graph.
#include "app_ui/src/sreens/dashboard_ui/dashboard_inputs.h"
#include "app_ui/src/sreens/dashboard_ui/graph_type.h"

#include <QWidget>

class BusinessCard;
class FiguresCarousel;
class MobileGraphTile;
class MonthGraph;
class QToolButton;
class QuickActions;

struct DashboardActions {
  std::function<void(const QString& route)> onNavigate;
  std::function<void()> onRefresh;
  std::function<void(GraphType)> onGraphTypeChanged;
};

class UIMainMobileDashboard : public QWidget {
  Q_OBJECT
 public:
  explicit UIMainMobileDashboard(DashboardActions actions, QWidget* parent = nullptr);

  void setInputs(const DashboardInputs& inputs, GraphType graphType);

  // Opens the branch switcher, as tapping the business names does (nothing without one).
  void openSwitchBranch();
  // Opens the period chooser, as tapping the graph's heading does (not while loading or failed).
  void openGraphChooser();

  BusinessCard* businessCard() const { return businessCard_; }
  QuickActions* quickActions() const { return quickActions_; }
  FiguresCarousel* figures() const { return figures_; }
  MobileGraphTile* graphTile() const { return graphTile_; }
  QToolButton* exportButton() const { return exportCsv_; }
  MonthGraph* graph() const { return graph_; }
  QToolButton* notifications() const { return notifications_; }

 private:
  DashboardActions actions_;
  DashboardInputs inputs_;
  GraphType graphType_ = GraphType::month;
  QToolButton* notifications_;
  BusinessCard* businessCard_;
  QuickActions* quickActions_;
  FiguresCarousel* figures_;
  MobileGraphTile* graphTile_;
  QToolButton* exportCsv_;
  MonthGraph* graph_;
};
