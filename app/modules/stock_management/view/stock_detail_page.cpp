#include "app/modules/stock_management/view/stock_detail_page.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app/modules/app/view/screen_stack.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"
#include "platform/launch.h"

#include <QPointer>
#include <QTimer>

StockDetailPage::StockDetailPage(ProviderContainer& container, qint64 sid, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), sid_(sid), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("StockDetailPage"));
  stack_ = new ScreenStack(
      this, QStringLiteral("Unable to load stock"),
      [this] { platform::launch(container_.read(stockManageMentServiceProvider)->init(), "stock refresh"); },
      QStringLiteral("RetryStock"));
  container_.watch(stockManageMentServiceProvider, this, [this] { refresh(); });
  refresh();
}

UIStockDetail* StockDetailPage::screen() const {
  return stack_->shown(screen_);
}

void StockDetailPage::refresh() {
  const auto& value = container_.read(stockManageMentServiceProvider)->state().allStockData;
  const StockList* lines = value.dataOrNull();
  if (!lines) {
    if (value.isLoading()) stack_->showLoading();
    else stack_->showFailed();
    return;
  }
  const auto line = std::find_if(lines->cbegin(), lines->cend(), [&](const StockData& l) { return l.id == sid_; });
  if (line == lines->cend()) {
    stack_->showEmpty();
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
    // A failed edit comes back with what was typed, to send again rather than type again.
    runReportedAction(this, stock()->editStock(result), QStringLiteral("Updated"), QStringLiteral("Unable to update"), {},
                   [guarded = QPointer<StockDetailPage>(this), result] {
                     if (guarded && guarded->screen()) guarded->screen()->openEdit(result);
                   });
  };
  inputs.onAddDiscount = [this, stock](const StockData& result) {
    runReportedAction(this, stock()->addDiscount(result), QStringLiteral("Discount updated"),
                   QStringLiteral("Unable to update discount"), {},
                   [guarded = QPointer<StockDetailPage>(this), amount = result.promotionAmt] {
                     if (guarded && guarded->screen()) guarded->screen()->openDiscount(amount);
                   });
  };
  inputs.onRemoveDiscount = [this, stock](const StockData& shown) {
    runReportedAction(this, stock()->removeDiscount(shown), QStringLiteral("Discount removed"),
                   QStringLiteral("Unable to update discount"));
  };
  inputs.onAddBarcode = [this, stock](const StockData& shown, const QString& code) {
    if (!shown.product) return;
    runReportedAction(this, stock()->addBarcode(shown.product->id, code), QStringLiteral("Barcode added"),
                      QStringLiteral("Unable to add barcode"));
  };
  inputs.onDelete = [this, stock](const StockData& shown) {
    runReportedAction(this, stock()->deleteStock(shown), QStringLiteral("Deleted"), QStringLiteral("Unable to delete"),
                   [guarded = QPointer<StockDetailPage>(this)] {
                     if (!guarded) return;
                     guarded->deleted_ = true;
                     guarded->refresh();
                   });
  };
  stack_->showScreen(screen_, std::move(inputs));
}
