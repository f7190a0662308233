#pragma once
// The dashboard screen: the narrow or the wide layout by the window's width, switching live, and the
// graph's period, which starts at the month for every new screen.
#include "app_ui/src/sreens/dashboard_ui/ui_main_desktop_dashboard.h"

#include <QStackedWidget>

class UIMainDashboard : public QWidget {
  Q_OBJECT
 public:
  UIMainDashboard(std::function<void(const QString& route)> onNavigate, std::function<void()> onRefresh,
                  QWidget* parent = nullptr);

  void setInputs(DashboardInputs inputs);
  const DashboardInputs& inputs() const { return inputs_; }

  GraphType graphType() const { return graphType_; }
  void setGraphType(GraphType type);

  bool isDesktop() const;
  UIMainMobileDashboard* mobile() const { return mobile_; }
  UIMainDesktopDashboard* desktop() const { return desktop_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void followWidth();
  void redraw();

  DashboardInputs inputs_;
  GraphType graphType_ = GraphType::month;
  QStackedWidget* layouts_;
  UIMainMobileDashboard* mobile_;
  UIMainDesktopDashboard* desktop_;
};
