#include "app/modules/stock_management/view/add_stock_page.h"

#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"
#include "platform/launch.h"

#include <QStackedWidget>
#include <QVBoxLayout>

AddStockPage::AddStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("AddStockPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(false, stack_);
  empty_ = new QWidget(stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(empty_);
  layout->addWidget(stack_);
  container_.watch(stockManageMentServiceProvider, this, [this] { refresh(); });
  platform::launch(container_.read(stockManageMentServiceProvider)->initAllStock(), "catalogue");
  refresh();
}

UIAddStock* AddStockPage::screen() const { return stack_->currentWidget() == screen_ ? screen_ : nullptr; }

void AddStockPage::refresh() {
  const auto& value = container_.read(stockManageMentServiceProvider)->state().allProductsData;
  const ProductList* products = value.dataOrNull();
  if (!products) {
    stack_->setCurrentWidget(value.isLoading() ? loading_ : empty_);
    return;
  }
  UIAddStockInputs inputs;
  inputs.products = *products;
  inputs.goBack = navigation_.goBack;
  inputs.onAdd = [this](const StockList& lines) {
    runStockAction(this, container_.read(stockManageMentServiceProvider)->addStock(lines), QStringLiteral("Stock added"),
                   QStringLiteral("Unable to add stock"), navigation_.goBack);
  };
  if (!screen_) {
    screen_ = new UIAddStock(std::move(inputs), stack_);
    stack_->addWidget(screen_);
  } else {
    screen_->setInputs(std::move(inputs));
  }
  stack_->setCurrentWidget(screen_);
}
