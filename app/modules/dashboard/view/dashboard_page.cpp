/*
 * Turns the session, the stored branch and the summary's state into one set of screen inputs, and
 * rebuilds that set whenever a watched provider changes. The page keeps no figures of its own:
 * refresh() reads both providers anew and passes the result to the screen. The screen's refresh
 * callback only invalidates the service, and the new state comes back through the watch. An export
 * reads the summary again at the moment it is asked for.
 */
#include "app/modules/dashboard/view/dashboard_page.h"

#include "app/modules/app/view/switch_branch.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/dashboard/service/dashboard_service_notifier.h"
#include "app/modules/exports/model/daily_sales_export.h"
#include "app/modules/exports/view/export_panel.h"
#include "app/modules/local_storage/storage.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "configuration/src/roles_utils.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QVBoxLayout>

DashboardInputs dashboardInputsFrom(const AuthData* session, const std::optional<Branch>& storedBranch,
                                    const AsyncValue<OrdersAnalytics>& analytics,
                                    std::function<QWidget*()> switchBranch) {
  // The session's branch wins over the stored one, which fills in only while there is no session,
  // so the names can show before the session has loaded. The roles have no such fallback and stay
  // empty until then.
  const std::optional<Branch> branch = session ? std::optional<Branch>(session->branch) : storedBranch;
  const std::optional<Business> business = branch ? branch->business : std::nullopt;
  const QStringList roles = session ? session->userSettings.roles : QStringList();

  DashboardInputs inputs;
  inputs.businessInfo = {
      .branchName = branch ? branch->name.value_or(QString()) : QString(),
      .businessName = business ? business->name.value_or(QString()) : QString(),
      .businessType = business ? business->type.value_or(QString()) : QString(),
      .logoUrl = business ? business->businessLogo.value_or(QString()) : QString(),
  };
  inputs.showPos = showPosAction(roles);
  inputs.showManageStock = showManageStockAction(roles);
  inputs.isLoading = analytics.isLoading();
  inputs.isError = analytics.hasError();
  if (const OrdersAnalytics* summary = analytics.dataOrNull()) {
    inputs.analytics = *summary;
    inputs.switchBranch = std::move(switchBranch);
  }
  return inputs;
}

DashboardPage::DashboardPage(ProviderContainer& container, std::function<void(const QString& route)> onNavigate,
                             QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("DashboardPage"));
  // The store is read only once it is initialised; otherwise the branch stays unset and the names
  // are blank until a session arrives.
  if (LocalStorage::instance().isInitialized()) loaclBusinessBranch = LocalStorage::instance().nosql().branch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screen_ = new UIMainDashboard(std::move(onNavigate), [this] { container_.invalidate(dashboardServiceProvider); }, this);
  layout->addWidget(screen_, 1);
  exports_ = new ExportPanel(this);
  layout->addWidget(exports_);
  // Both are watched because names and roles come from the session and the figures from the
  // service. The direct refresh() afterwards gives the screen its first inputs.
  container_.watch(dashboardServiceProvider, this, [this] { refresh(); });
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  refresh();
}

void DashboardPage::refresh() {
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  const HomeService home = container_.read(dashboardServiceProvider)->state();
  DashboardInputs inputs = dashboardInputsFrom(session.dataOrNull(), loaclBusinessBranch, home.analytics,
                                               [this] { return new SwitchBranch(container_); });
  // Without a summary the screen gets no export action.
  if (inputs.analytics) inputs.onExportDailySales = [this] { exportDailySales(); };
  screen_->setInputs(std::move(inputs));
}

void DashboardPage::exportDailySales() {
  const OrdersAnalytics* summary = container_.read(dashboardServiceProvider)->state().analytics.dataOrNull();
  if (!summary) return;
  // The graph's own figures: the series is of the current month.
  const QDate month = platform::Clock::today();
  // The days are copied into the job now, so a refetch while the save dialog is open does not
  // change what gets written. The month is read once too, so the file name and the dates in the
  // rows agree.
  std::function<QCoro::Task<ExportJob>()> job = [days = dailySalesOf(*summary), month] {
    return readyExport(dailySalesExportJob(days, month));
  };
  platform::launch(exports_->exportCsv(dailySalesExportName(month), std::move(job)), "daily sales export");
}
