#pragma once
// The point of sale page: products, checkout and history tabs over the stock service (cart, discount,
// payment method) and the sales history service.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class ProviderContainer;
class StockManageMentNotifier;
class PosServiceNotifier;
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

  // Places the sale under the loading overlay: "SOLD SUCCESFULLY" and back to "Products", or the
  // reason it was not sent, or "FAILED" with the backend's reason under it when it gave one (cart,
  // discount and payment method unchanged).
  QCoro::Task<> onCheckout();
  // Sets the discount unless it is negative or above the cart's subtotal (then says why).
  void onDiscount(double amount);

 private:
  void showStock();
  void showSales();
  std::shared_ptr<StockManageMentNotifier> stock() const;
  std::shared_ptr<PosServiceNotifier> sales() const;

  ProviderContainer& container_;
  UIPos* screen_;
  QStackedWidget* productsTab_;
  UIPosProducts* products_;
  UIPosCheckout* checkout_;
  QStackedWidget* historyTab_;
  UIPosHistory* history_;
  QPointer<StockManageMentNotifier> wiredStock_;  // the stock service whose sales refresh the history
};
