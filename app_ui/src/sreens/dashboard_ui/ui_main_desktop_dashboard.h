/*
 * Declares the wide page as a view driven by its owner: setInputs() brings in data and period, and
 * clicks leave through callbacks. The child pointers are set in the constructor and owned by Qt's
 * parent tree, so the accessors lend them out.
 */
#pragma once
// The wide dashboard: "Today's Overview" with its progress and refresh controls, the summary cards,
// the graph's heading, and the graph beside the WEEK and MONTH choices.
#include "app_ui/src/sreens/dashboard_ui/ui_main_mobile_dashboard.h"

#include <QAbstractButton>

class ActivityIndicator;
class MonthGraph;
class SummaryCards;

class GraphTypeCard : public QAbstractButton {
  Q_OBJECT
 public:
  GraphTypeCard(GraphType type, QWidget* parent = nullptr);
  GraphType type() const { return type_; }
  // Sets the mark and repaints; a click alone does not call it.
  void setCurrent(bool current);
  bool isCurrent() const { return current_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GraphType type_;
  bool current_ = false;
};

class UIMainDesktopDashboard : public QWidget {
  Q_OBJECT
 public:
  explicit UIMainDesktopDashboard(DashboardActions actions, QWidget* parent = nullptr);

  void setInputs(const DashboardInputs& inputs, GraphType graphType);

  QToolButton* refreshButton() const { return refresh_; }
  QToolButton* exportButton() const { return exportCsv_; }
  bool showsProgress() const;
  SummaryCards* summary() const { return summary_; }
  MobileGraphTile* graphTile() const { return graphTile_; }
  MonthGraph* graph() const { return graph_; }
  const std::vector<GraphTypeCard*>& graphTypeCards() const { return typeCards_; }

 private:
  void paintRefresh();

  DashboardActions actions_;
  // Kept from the last setInputs() so that a theme change can redraw the refresh icon without new
  // inputs.
  bool isError_ = false;
  ActivityIndicator* progress_;
  QToolButton* refresh_;
  QToolButton* exportCsv_;
  // Empty when the inputs offer no export; the button is hidden then.
  std::function<void()> onExport_;
  SummaryCards* summary_;
  MobileGraphTile* graphTile_;
  MonthGraph* graph_;
  std::vector<GraphTypeCard*> typeCards_;
};
