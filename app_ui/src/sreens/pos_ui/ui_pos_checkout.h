#pragma once
// The "Checkout" tab: the cart lines (tap one to change its quantity or remove it), "Clear cart", the
// summary (subtotal, tax, discount, total) and "CONTINUE TO PAYMENT", which asks for the payment
// method and then places the sale.

#include "configuration/src/data_models/stocks_data.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

struct UIPosCheckoutActions {
  std::function<void(const StockData&)> onEdit;
  std::function<void(const StockData&)> onRemove;
  std::function<void()> onClear;
  std::function<void()> onCheckout;
  std::function<void(double)> onDiscount;
  std::function<void(const QString&)> onPaymentType;
};

class UIPosCheckout : public QWidget {
  Q_OBJECT
 public:
  explicit UIPosCheckout(UIPosCheckoutActions actions, QWidget* parent = nullptr);

  void setInputs(const StockList& cart, double discount);

  // The dialogs the taps open (public so the page's tests can drive them).
  void editLine(const StockData& line);
  void editDiscount();
  void continueToPayment();

  QLabel* subtotal() const { return subtotal_; }
  QLabel* tax() const { return tax_; }
  QLabel* discount() const { return discount_; }
  QLabel* total() const { return total_; }
  QVBoxLayout* lines() const { return lines_; }

 private:
  QWidget* lineTile(const StockData& line);

  UIPosCheckoutActions actions_;
  StockList cart_;
  double discountAmount_ = 0;
  QStackedWidget* pages_;
  QVBoxLayout* lines_;
  QLabel* subtotal_;
  QLabel* tax_;
  QWidget* taxRow_;
  QLabel* discount_;
  QLabel* total_;
};
