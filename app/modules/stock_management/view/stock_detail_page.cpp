#include "app/modules/stock_management/view/stock_detail_page.h"

#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

StockDetailPage::StockDetailPage(ProviderContainer& container, qint64 sid, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), sid_(sid), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("StockDetailPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  loading_ = loadingScreen(false, stack_);
  empty_ = new QWidget(stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(empty_);
  layout->addWidget(stack_);
  container_.watch(stockManageMentServiceProvider, this, [this] { refresh(); });
  refresh();
}

UIStockDetail* StockDetailPage::screen() const {
  return stack_->currentWidget() == screen_ ? screen_ : nullptr;
}

void StockDetailPage::refresh() {
  const auto& value = container_.read(stockManageMentServiceProvider)->state().allStockData;
  if (value.isLoading()) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  const StockList* lines = value.dataOrNull();
  const auto line = lines ? std::find_if(lines->cbegin(), lines->cend(), [&](const StockData& l) { return l.id == sid_; })
                          : StockList::const_iterator();
  if (!lines || line == lines->cend()) {
    stack_->setCurrentWidget(empty_);
    return;
  }
  // After a delete the list still holds the line until the refresh lands: leave for the list then.
  QTimer::singleShot(0, this, [this] {
    if (!deleted_ || left_) return;
    left_ = true;
    navigation_.go(QStringLiteral("/stocks"));
  });

  const auto stock = [this] { return container_.read(stockManageMentServiceProvider); };
  UIStockDetailInputs inputs;
  inputs.goBack = navigation_.goBack;
  inputs.stock = *line;
  inputs.onEdit = [this, stock](const StockData& result) {
    runStockAction(this, stock()->editStock(result), QStringLiteral("Updated"), QStringLiteral("Unable to update"));
  };
  inputs.onAddDiscount = [this, stock](const StockData& result) {
    runStockAction(this, stock()->addDiscount(result), QStringLiteral("Discount updated"),
                   QStringLiteral("Unable to update discount"));
  };
  inputs.onRemoveDiscount = [this, stock](const StockData& shown) {
    runStockAction(this, stock()->removeDiscount(shown), QStringLiteral("Discount removed"),
                   QStringLiteral("Unable to update discount"));
  };
  inputs.onDelete = [this, stock](const StockData& shown) {
    runStockAction(this, stock()->deleteStock(shown), QStringLiteral("Deleted"), QStringLiteral("Unable to delete"),
                   [guarded = QPointer<StockDetailPage>(this)] {
                     if (!guarded) return;
                     guarded->deleted_ = true;
                     guarded->refresh();
                   });
  };
  if (!screen_) {
    screen_ = new UIStockDetail(std::move(inputs), stack_);
    stack_->addWidget(screen_);
  } else {
    screen_->setInputs(std::move(inputs));
  }
  stack_->setCurrentWidget(screen_);
}
