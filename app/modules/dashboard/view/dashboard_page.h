#pragma once
// The dashboard's page: follows the sales summary and the session, and hands the screen the figures,
// the working place, the quick actions the roles allow, the branch switcher and the refresh.
#include "app/modules/dashboard/model/home_service.h"
#include "app_ui/src/sreens/dashboard_ui/dashboard_inputs.h"
#include "configuration/src/data_models/authprops_data.h"
#include "configuration/src/data_models/business_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class ExportPanel;
class ProviderContainer;
class UIMainDashboard;

// What the screen shows for a session (none while it loads), the branch kept in the store, and the
// summary's state. The switcher is offered only once the summary has arrived.
DashboardInputs dashboardInputsFrom(const AuthData* session, const std::optional<Branch>& storedBranch,
                                    const AsyncValue<OrdersAnalytics>& analytics,
                                    std::function<QWidget*()> switchBranch);

class DashboardPage : public QWidget {
  Q_OBJECT
 public:
  // `onNavigate` opens a route on top of the dashboard, so the back control returns here.
  DashboardPage(ProviderContainer& container, std::function<void(const QString& route)> onNavigate,
                QWidget* parent = nullptr);

  UIMainDashboard* screen() const { return screen_; }
  ExportPanel* exports() const { return exports_; }

 private:
  void refresh();
  void exportDailySales();

  ProviderContainer& container_;
  // The branch in the local store, read once when the page is made.
  std::optional<Branch> loaclBusinessBranch;
  UIMainDashboard* screen_;
  ExportPanel* exports_;
};
