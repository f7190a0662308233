#include "app/modules/stock_management/view/manage_stock_page.h"

#include "app/modules/exports/model/stock_export.h"
#include "app/modules/exports/view/export_panel.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "platform/clock.h"
#include "platform/launch.h"

#include <QVBoxLayout>

ManageStockPage::ManageStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("ManageStockPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screen_ = new UIManageStock({}, this);
  layout->addWidget(screen_, 1);
  exports_ = new ExportPanel(this);
  layout->addWidget(exports_);
  container_.watch(stockManageMentServiceProvider, this, [this] { refresh(); });
  refresh();
}

void ManageStockPage::refresh() {
  const auto stock = container_.read(stockManageMentServiceProvider);
  const auto& value = stock->state().allStockData;
  UIManageStockInputs inputs;
  inputs.goBack = navigation_.goBack;
  inputs.onRefresh = [this] {
    platform::launch(container_.read(stockManageMentServiceProvider)->init(), "stock refresh");
  };
  inputs.isLoading = value.isLoading();
  inputs.hasError = value.hasError();
  if (const StockList* lines = value.dataOrNull()) {
    inputs.stocks = *lines;
    inputs.onTapStock = [go = navigation_.go](qint64 id) { go(QStringLiteral("/stocks/") + QString::number(id)); };
    inputs.onAddStock = [push = navigation_.push] { push(QStringLiteral("/stocks/add")); };
    inputs.onExport = [this] { exportStock(); };
  }
  screen_->setInputs(std::move(inputs));
}

void ManageStockPage::exportStock() {
  const StockList* lines = container_.read(stockManageMentServiceProvider)->state().allStockData.dataOrNull();
  if (!lines) return;
  std::function<QCoro::Task<ExportJob>()> job = [held = *lines] { return readyExport(stockExportJob(held)); };
  platform::launch(exports_->exportCsv(stockExportName(platform::Clock::today()), std::move(job)), "stock export");
}
