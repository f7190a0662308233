#pragma once
// The point of sale page: products, checkout and history tabs over the stock service (cart, discount,
// payment method) and the sales history service.

#include "app/modules/sales_outbox/model/sale_outcome.h"
#include "app_ui/src/sreens/pos_ui/unsent_sale.h"
#include "configuration/src/data_models/stocks_data.h"
#include "configuration/src/orders/sales_list.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class ExportGathering;
class ExportPanel;
struct ExportJob;
class ProviderContainer;
class StockManageMentNotifier;
class PosServiceNotifier;
class PosReceipts;
class SalesOutboxNotifier;
class QStackedWidget;
class UIPos;
class UIPosCheckout;
class UIPosHistory;
class UIPosProducts;

namespace platform {
class Router;
}

class PosPage : public QWidget {
  Q_OBJECT
 public:
  // `goBack` and `openStock` navigate (pop or go "/"; push "/stocks/<id>").
  PosPage(ProviderContainer& container, std::function<void()> goBack, std::function<void(qint64)> openStock,
          QWidget* parent = nullptr);
  // The same, navigating with the router.
  PosPage(ProviderContainer& container, platform::Router& router, QWidget* parent = nullptr);

  UIPos* screen() const { return screen_; }
  UIPosProducts* products() const { return products_; }
  UIPosCheckout* checkout() const { return checkout_; }
  UIPosHistory* history() const { return history_; }
  ExportPanel* exports() const { return exports_; }
  PosReceipts* receipts() const { return receipts_; }

  // Places the sale under the loading overlay: "SOLD SUCCESFULLY" (with "saved offline, will sync"
  // when the backend could not be reached) and back to "Products", or the reason it was not taken,
  // or "FAILED" with the backend's reason under it when it gave one (cart, discount and payment
  // method unchanged).
  QCoro::Task<> onCheckout();
  // Sets the discount unless it is negative or above the cart's subtotal (then says why).
  void onDiscount(double amount);
  // Saves the sale lines of the days from `from` to `to` (the history's days, both included). The
  // older pages back to `from` are fetched first, with the export's progress and "Cancel".
  void exportSales(QDate from, QDate to);

 private:
  void showStock();
  void showSales();
  // The header count, the history's unsent sales and the grid's counts, from the outbox.
  void showOutbox();
  // The list the grid shows: `lines` lowered by the units of the sales still queued.
  const StockList& shelf(const StockList& lines);
  QCoro::Task<ExportJob> salesExportOf(QDate from, QDate to, std::shared_ptr<ExportGathering> gathering);
  std::shared_ptr<StockManageMentNotifier> stock() const;
  std::shared_ptr<PosServiceNotifier> sales() const;
  std::shared_ptr<SalesOutboxNotifier> outbox() const;

  ProviderContainer& container_;
  UIPos* screen_;
  QStackedWidget* productsTab_;
  UIPosProducts* products_;
  UIPosCheckout* checkout_;
  QStackedWidget* historyTab_;
  UIPosHistory* history_;
  ExportPanel* exports_;
  PosReceipts* receipts_;  // the sales' receipts, Ctrl+P
  QPointer<StockManageMentNotifier> wiredStock_;  // the stock service whose sales refresh the history
  QPointer<SalesOutboxNotifier> wiredOutbox_;      // the outbox whose syncing refreshes stock and history
  QHash<qint64, qint64> unitsWaiting_;             // by stock line id, in the queued sales
  UnsentSales unsent_;
  StockList lastStock_;    // the last list shown, to tell a fresh answer
  SalesList lastSales_;
  StockList loweredFrom_;  // the list `lowered_` was computed from, and for which units
  QHash<qint64, qint64> loweredFor_;
  StockList lowered_;
};
