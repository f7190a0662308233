/*
 * Shows the form for adding stock once the catalogue is there, and a loading or failed view until
 * then. The constructor watches the stock service and asks it for the catalogue; refresh() then
 * picks the view from the catalogue's state. Lines the form hands back go to the service's
 * addStock.
 */
#include "app/modules/stock_management/view/add_stock_page.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app/modules/app/view/screen_stack.h"
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"
#include "platform/launch.h"

AddStockPage::AddStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("AddStockPage"));
  // Serves both the first load and the retry button: initAllStock fetches again after a failure.
  const auto fetchCatalogue = [this] {
    platform::launch(container_.read(stockManageMentServiceProvider)->initAllStock(), "catalogue");
  };
  stack_ = new ScreenStack(this, QStringLiteral("Unable to load products"), fetchCatalogue,
                           QStringLiteral("RetryProducts"));
  container_.watch(stockManageMentServiceProvider, this, [this] { refresh(); });
  fetchCatalogue();
  // Needed when the catalogue is already here: initAllStock then returns without changing the
  // state.
  refresh();
}

UIAddStock* AddStockPage::screen() const { return stack_->shown(screen_); }

void AddStockPage::refresh() {
  const auto& value = container_.read(stockManageMentServiceProvider)->state().allProductsData;
  const ProductList* products = value.dataOrNull();
  if (!products) {
    if (value.isLoading()) stack_->showLoading();
    else stack_->showFailed();
    return;
  }
  UIAddStockInputs inputs;
  inputs.products = *products;
  inputs.goBack = navigation_.goBack;
  inputs.onAdd = [this](const StockList& lines) {
    runReportedAction(this, container_.read(stockManageMentServiceProvider)->addStock(lines), QStringLiteral("Stock added"),
                   QStringLiteral("Unable to add stock"), navigation_.goBack);
  };
  stack_->showScreen(screen_, std::move(inputs));
}
