/*
 * Joins the stock, sales history and outbox services to the page's three tabs. What the user does
 * goes through callbacks to a service, and changes come back through the container's watches to
 * showStock, showSales and showOutbox, which fill the widgets again. showOutbox stores the waiting
 * units and unsent sales first, then runs the other two, which read them. A service is read from
 * the container when it is needed, so a recreated one is picked up. Checkout and export hold their
 * service while they wait, and check that the page still exists before touching it.
 */
#include "app/modules/pos/view/pos_page.h"

#include "app/modules/app/view/failure_toast.h"
#include "app/modules/exports/model/sales_export.h"
#include "app/modules/exports/view/export_panel.h"
#include "app/modules/pos/view/barcode_sale.h"
#include "app/modules/pos/service/pos_service.h"
#include "app/modules/receipts/view/pos_receipts.h"
#include "app/modules/sales_outbox/service/sales_outbox_notifier.h"
#include "app/modules/sales_outbox/view/unsent_history.h"
#include "app/modules/stock_management/model/stock_request_bodies.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/pos_ui/pos_figures.h"
#include "app_ui/src/sreens/pos_ui/ui_pos.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Loading placeholder, the failed fetch with its "Retry", and the screen, by the state of a value.
QStackedWidget* stateStack(QWidget* screen, QWidget* failed, QWidget* parent) {
  // The order of the pages is a contract with stackPage: 0 is loading, 1 the failed fetch, 2 the
  // screen. Moving one here means changing the numbers there and the fixed 2 in showSales.
  auto* stack = new QStackedWidget(parent);
  stack->addWidget(loadingScreen(true));
  stack->addWidget(failed);
  stack->addWidget(screen);
  return stack;
}

// A toast whose text may hold the backend's words: shown as plain text, whatever a product name holds.
void posPlainToast(QWidget* context, const QString& text) {
  QWidget* toast = showToast(context, text);
  if (auto* label = toast ? toast->findChild<QLabel*>(QStringLiteral("ToastText")) : nullptr)
    label->setTextFormat(Qt::PlainText);
}

template <typename T>
int stackPage(const AsyncValue<T>& value) {
  // Data is asked for first, so a value that holds both data and an error keeps the screen up
  // instead of the retry box.
  return value.hasData() ? 2 : value.hasError() ? 1 : 0;
}

}  // namespace

// Delegates to the other constructor with navigation built on the router. The router is held by
// QPointer because the callbacks may be called after it is gone; they then do nothing.
PosPage::PosPage(ProviderContainer& container, platform::Router& router, QWidget* parent)
    : PosPage(
          container,
          [guarded = QPointer<platform::Router>(&router)] {
            if (!guarded) return;
            if (guarded->canPop()) guarded->pop();
            else guarded->go(QStringLiteral("/"));
          },
          [guarded = QPointer<platform::Router>(&router)](qint64 id) {
            if (guarded) guarded->push(QStringLiteral("/stocks/") + QString::number(id));
          },
          parent) {}

PosPage::PosPage(ProviderContainer& container, std::function<void()> goBack, std::function<void(qint64)> openStock,
                 QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("PosPage"));
  // The callbacks call stock() when they fire instead of capturing the service, so they reach the
  // one the container holds at that moment.
  products_ = new UIPosProducts({
      .onAdd = [this](const StockData& line) { stock()->addToPosCart(line); },
      .onRemove = [this](const StockData& line) { stock()->removeFromPosCart(line); },
      .onTapStock = [openStock](const StockData& line) { if (openStock && line.id) openStock(*line.id); },
      .onRefresh = [this] { platform::launch(stock()->init(), "stock refresh"); },
  });
  // The code is looked up in the grid's own list, which showStock has already lowered by the units
  // waiting in the outbox, not in the raw list of the service.
  products_->setOnBarcode(
      [this](const QString& code) { return sellByBarcode(this, *stock(), products_->stocks(), code); });
  productsTab_ = stateStack(products_,
                            fetchFailedBox(QStringLiteral("Unable to load stock"),
                                           [this] { platform::launch(stock()->init(), "stock retry"); },
                                           QStringLiteral("RetryStock")),
                            this);

  checkout_ = new UIPosCheckout({
      .onEdit = [this](const StockData& line) { stock()->editPosCart(line); },
      .onRemove = [this](const StockData& line) { stock()->removeFromPosCart(line); },
      .onClear = [this] { stock()->clearPosCart(); },
      .onCheckout = [this] { platform::launch(onCheckout(), "pos checkout"); },
      .onDiscount = [this](double amount) { onDiscount(amount); },
      .onPaymentType = [this](const QString& method) { stock()->updatePosPaymentType(method); },
  });

  history_ = new UIPosHistory([this] { platform::launch(sales()->init(), "pos history refresh"); });
  history_->setOnExport([this](QDate from, QDate to) { exportSales(from, to); });
  history_->setOnOlder([this] { platform::launch(sales()->loadOlder(), "pos history older sales"); });
  historyTab_ = stateStack(history_,
                           fetchFailedBox(QStringLiteral("Unable to load sales"),
                                          [this] { platform::launch(sales()->init(), "pos history retry"); },
                                          QStringLiteral("RetrySales")),
                           this);

  receipts_ = new PosReceipts(container_, this);
  history_->setReceiptActions(receipts_->detailActions());

  screen_ = new UIPos(productsTab_, checkout_, historyTab_, std::move(goBack), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_, 1);
  exports_ = new ExportPanel(this);
  layout->addWidget(exports_);

  // The watches come after every widget is built, since their handlers use all of the tabs. The
  // one direct call to showOutbox is enough for the first filling, as it runs showStock and
  // showSales itself.
  container_.watch(stockManageMentServiceProvider, this, [this] { showStock(); });
  container_.watch(posServiceProvider, this, [this] { showSales(); });
  container_.watch(salesOutboxServiceProvider, this, [this] { showOutbox(); });
  showOutbox();
}

std::shared_ptr<StockManageMentNotifier> PosPage::stock() const { return container_.read(stockManageMentServiceProvider); }

std::shared_ptr<PosServiceNotifier> PosPage::sales() const { return container_.read(posServiceProvider); }

std::shared_ptr<SalesOutboxNotifier> PosPage::outbox() const { return container_.read(salesOutboxServiceProvider); }

void PosPage::showOutbox() {
  const auto service = outbox();
  // Signals are connected once per service, however often this runs. The QPointer turns null when
  // the old service is destroyed, so a new one is connected even if it lands at the same address.
  if (wiredOutbox_ != service.get()) {
    wiredOutbox_ = service.get();
    // Sales reached the backend: its stock counts and history now hold them.
    connect(service.get(), &SalesOutboxNotifier::synced, this, [this] {
      platform::launch(stock()->init(), "stock after syncing sales");
      platform::launch(sales()->init(), "pos history after syncing sales");
    });
    connect(service.get(), &SalesOutboxNotifier::saleRefused, this, [this](const QString& reason) {
      posPlainToast(this, QStringLiteral("FAILED\n") + reason);
    });
  }
  const OutboxState& state = service->state();
  screen_->setWaitingToSync(state.waiting());
  // Both must be set before the two calls below: showStock lowers the grid by unitsWaiting_, and
  // showSales puts unsent_ into the history.
  unitsWaiting_ = unitsWaiting(state.unsent);
  unsent_ = unsentHistory(state.unsent);
  showStock();
  showSales();
}

// Gives back either the caller's list or the member lowered_, by reference, so the result is to be
// used at once and not kept across another call.
const StockList& PosPage::shelf(const StockList& lines) {
  // Recomputed only when the list or the queued units change: the grid keeps its search otherwise.
  if (unitsWaiting_.isEmpty()) {
    // With nothing waiting the cached lists are let go and the list is passed through untouched.
    loweredFrom_ = StockList();
    lowered_ = StockList();
    return lines;
  }
  // Lists are told apart by shared storage, not by comparing lines. Keeping loweredFrom_ holds
  // that storage, so a newer list cannot be mistaken for it.
  if (!lines.isSharedWith(loweredFrom_) || unitsWaiting_ != loweredFor_) {
    loweredFrom_ = lines;
    loweredFor_ = unitsWaiting_;
    lowered_ = lowerByUnitsWaiting(lines, unitsWaiting_);
  }
  return lowered_;
}

void PosPage::showStock() {
  const auto service = stock();
  if (wiredStock_ != service.get()) {
    // Every sale placed from here brings the history up to date.
    wiredStock_ = service.get();
    connect(service.get(), &StockManageMentNotifier::salePlaced, this,
            [this] { platform::launch(sales()->init(), "pos history after a sale"); });
    connect(service.get(), &StockManageMentNotifier::cartLinesLeft, this, [this](const QStringList& names) {
      showToast(this, QStringLiteral("Removed from the cart: ") + names.join(QStringLiteral(", ")));
    });
  }
  const StockManagementState& state = service->state();
  productsTab_->setCurrentIndex(stackPage(state.allStockData));
  if (const StockList* lines = state.allStockData.dataOrNull()) {
    // A fresh list means the backend answers again: whatever waits in the outbox can go now.
    if (!lines->isSharedWith(lastStock_) && !unitsWaiting_.isEmpty()) outbox()->drain();
    // Remembered only after the comparison above. Later calls with the same list, such as those
    // from showOutbox, then do not start another drain.
    lastStock_ = *lines;
    products_->setInputs(shelf(*lines), state.posCart);
  }
  // Outside the test for data on purpose of order: the checkout and the header's count follow the
  // cart even while the stock is loading or has failed.
  checkout_->setInputs(state.posCart, state.posDiscount);
  screen_->setCartCount(int(state.posCart.size()));
}

void PosPage::showSales() {
  const auto service = sales();
  const PosState& state = service->state();
  const SalesList* list = state.sales.dataOrNull();
  // The same sign of life as in showStock: a history that differs from the last one shown sends
  // the waiting sales off. lastSales_ is updated afterwards, so each history counts once in a row.
  if (list && !list->sameAs(lastSales_) && !unitsWaiting_.isEmpty()) outbox()->drain();
  if (list) lastSales_ = *list;
  if (list) receipts_->historyChanged(*list);
  // Sales kept offline show even while the backend's history cannot be fetched.
  historyTab_->setCurrentIndex(list || unsent_.empty() ? stackPage(state.sales) : 2);
  // With neither a history nor unsent sales the widget is left as it was, since the stack shows
  // the loading or failed page. Unsent sales alone are shown over an empty list.
  if (list || !unsent_.empty()) history_->setSales(list ? *list : SalesList(), platform::Clock::today(), unsent_);
  // Without a fetched history there is nothing to join older pages to, so their row is set to
  // none.
  history_->setOlder(list ? state.older : OlderSales::none, state.olderError);
}

void PosPage::onDiscount(double amount) {
  const double subtotal = cartSubtotal(stock()->state().posCart);
  if (amount < 0) {
    showToast(this, QStringLiteral("Discount cannot be negative"));
    return;
  }
  // Compared in cents, as the sale itself is.
  if (qRound64(amount * 100) > qRound64(subtotal * 100)) {
    showToast(this, kDiscountAboveTotal);
    return;
  }
  stock()->updatePosDiscount(amount);
}

// Each way the sale can end is only noted inside the try; the overlay is closed and the toast
// shown afterwards, in one place. The tab changes and the receipt is finished only when nothing
// was thrown.
QCoro::Task<> PosPage::onCheckout() {
  QPointer<PosPage> self(this);
  const auto service = stock();  // kept alive until the sale is answered
  loading(this);
  std::optional<QString> refusedHere;
  std::exception_ptr failed;
  SaleOutcome outcome = SaleOutcome::sent;
  // Told before the wait begins, while the cart still holds the sale; saleDone follows only if the
  // sale is taken, online or kept offline.
  receipts_->saleStarting();
  try {
    outcome = co_await service->checkOutPos();
  } catch (const PosCheckoutRefused& refused) {
    refusedHere = refused.message();
  } catch (const SalesOutboxUnavailable& unkept) {
    refusedHere = QStringLiteral("FAILED\n") + unkept.message();
  } catch (...) {
    failed = std::current_exception();
  }
  // The page may have been destroyed during the wait. Nothing of it, the overlay included, may be
  // touched before this test.
  if (!self) co_return;
  closeLoading(this);
  if (refusedHere) {
    posPlainToast(this, *refusedHere);
  } else if (failed) {
    showFailureToast(this, QStringLiteral("FAILED"), failed);
  } else {
    showToast(this, outcome == SaleOutcome::sent ? QStringLiteral("SOLD SUCCESFULLY")
                                                 : QStringLiteral("SOLD SUCCESFULLY\nsaved offline, will sync"));
    screen_->setCurrentTab(UIPos::products);
    receipts_->saleDone();
  }
}

void PosPage::exportSales(QDate from, QDate to) {
  // The gathering is handed in when the job is run, and shared with it, so percent and cancelling
  // go through one object.
  std::function<QCoro::Task<ExportJob>(std::shared_ptr<ExportGathering>)> job =
      [this, from, to](std::shared_ptr<ExportGathering> gathering) { return salesExportOf(from, to, std::move(gathering)); };
  platform::launch(exports_->exportCsv(salesExportName(from, to), QStringLiteral("sales"), std::move(job)),
                   "sales export");
}

// Fetches back to the first day, then checks that the page, the wish to export and the branch are
// all still the same before building the job from the held sales.
QCoro::Task<ExportJob> PosPage::salesExportOf(QDate from, QDate to, std::shared_ptr<ExportGathering> gathering) {
  QPointer<PosPage> self(this);
  // The history holds what was scrolled to; the range's first day needs the pages back to it.
  const auto service = sales();  // kept alive while its pages come
  std::function<void(int)> progress = [gathering](int percent) { gathering->setPercent(percent); };
  std::function<bool()> cancelled = [gathering] { return gathering->cancelled(); };
  co_await service->holdBackTo(from, std::move(progress), std::move(cancelled));
  // holdBackTo returns normally when cancelled, so the flag is asked again here. The page is
  // tested first, because the next step reads the container through it.
  if (!self || gathering->cancelled()) throw ExportCancelled();
  // A branch switched meanwhile has another history: the file would not be the one asked for.
  if (sales() != service) throw std::runtime_error("the branch changed while the sales were loading");
  // The walk back can end with no page held at all; failing here keeps that from becoming an
  // export without sales.
  const SalesList* held = service->state().sales.dataOrNull();
  if (!held) throw std::runtime_error("the sales history is still loading");
  co_return salesExportJob(*held, from, to);
}
