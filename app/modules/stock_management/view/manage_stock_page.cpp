#include "app/modules/stock_management/view/manage_stock_page.h"

#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "platform/launch.h"

#include <QVBoxLayout>

ManageStockPage::ManageStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("ManageStockPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screen_ = new UIManageStock({}, this);
  layout->addWidget(screen_);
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
  }
  screen_->setInputs(std::move(inputs));
}
