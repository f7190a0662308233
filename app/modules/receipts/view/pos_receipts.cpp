/*
 * Carries a counter receipt through a sale in a fixed order: it is built when the sale starts,
 * becomes the last sale and is offered when the sale is done, and takes its number from a later
 * history. Printing and saving go through the one receipt desk, for the last sale as for the
 * history's details.
 */
#include "app/modules/receipts/view/pos_receipts.h"

#include "app/modules/pos/service/pos_service.h"
#include "app/modules/receipts/model/recorded_sale.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "platform/clock.h"
#include "platform/provider.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

#include <utility>

PosReceipts::PosReceipts(ProviderContainer& container, QWidget* page)
    : QObject(page), container_(container), page_(page), desk_(container) {
  auto* shortcut = new QShortcut(QKeySequence::Print, page);
  shortcut->setContext(Qt::WindowShortcut);  // only while the counter shows
  connect(shortcut, &QShortcut::activated, this, &PosReceipts::printLastSale);
}

void PosReceipts::saleStarting() {
  const StockManagementState& state = container_.read(stockManageMentServiceProvider)->state();
  starting_ = receiptFromCart(state.posCart, state.posDiscount, state.paymentType, platform::Clock::now(),
                              desk_.servedBy(), desk_.shop());
  const SalesList* history = container_.read(posServiceProvider)->state().sales.dataOrNull();
  // Taken before the sale is placed, so the sale's own number is not yet part of the mark.
  newestAtStart_ = history ? newestSaleNumber(*history) : 0;
}

void PosReceipts::saleDone() {
  if (!starting_) return;
  // Emptying starting_ makes a second saleDone without a new saleStarting return above.
  last_ = std::exchange(starting_, std::nullopt);
  // Moves along with the receipt, so starting another sale leaves the mark for last_ alone.
  newestKnown_ = newestAtStart_;
  QPointer<PosReceipts> self(this);
  SaleReceiptOffer::show(
      page_,
      [self] {
        // The receipt is looked up when the button is pressed, so a number that has arrived by
        // then is printed too.
        if (self && self->last_) self->desk_.print(*self->last_, self->page_);
      },
      [self] {
        if (self && self->last_) self->desk_.savePdf(*self->last_, self->page_);
      });
}

void PosReceipts::historyChanged(const SalesList& history) {
  // Once numbered, a receipt keeps its number; a later sale with the same lines cannot replace it.
  if (!last_ || last_->saleNumber) return;
  last_->saleNumber = recordedSaleNumber(*last_, history, newestKnown_);
}

void PosReceipts::printLastSale() {
  if (!last_) {
    showToast(page_, QStringLiteral("No sale to print yet"));
    return;
  }
  desk_.print(*last_, page_);
}

SaleReceiptActions PosReceipts::detailActions() const {
  // A detail may stay open while the page goes (a session change rebuilds the pages).
  const QPointer<const PosReceipts> self(this);
  return {
      .print =
          [self](const SoldSale& sale, QWidget* context) {
            if (self) self->desk_.print(self->desk_.receiptOf(sale), context);
          },
      .savePdf =
          [self](const SoldSale& sale, QWidget* context) {
            if (self) self->desk_.savePdf(self->desk_.receiptOf(sale), context);
          },
  };
}
