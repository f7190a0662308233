#pragma once
// "My Cart": who sells, one card per cart line, and the bottom panel with the sums and "Check Out",
// which asks how to pay and when to deliver, then hands the order's details on. An empty cart shows
// nothing but the title bar.

#include "configuration/src/data_models/purchase_details.h"
#include "configuration/src/data_models/buy_data_model.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class CartCard;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct UIBuyCheckoutInputs {
  QList<DistributorProduct> cart{};
  std::optional<Distributor> distributor{};  // the seller of the cart's lines
  // The cart's sums, computed where the order is built so that what is shown is what is sent.
  double subtotal = 0;  // price x units over the lines
  double tax = 0;       // tax per unit x units over the lines
};

struct UIBuyCheckoutActions {
  std::function<void()> onBack{};
  std::function<void()> onCheckoutStarted{};
  std::function<void(const PurchaseDetails&)> onCheckout{};
  std::function<void(qint64 productId, qint64 quantity)> onQuantity{};
};

class UIBuyCheckout : public QWidget {
  Q_OBJECT
 public:
  explicit UIBuyCheckout(UIBuyCheckoutActions actions, QWidget* parent = nullptr);

  void setInputs(UIBuyCheckoutInputs inputs);

  double getTotal() const { return inputs_.subtotal; }
  double getTotalTax() const { return inputs_.tax; }

  // "Check Out": tells the start, then opens "Confirm your order" with the total.
  void checkOut();

  QList<CartCard*> cards() const;
  QWidget* bottomPanel() const { return panel_; }
  QLabel* subtotalText() const { return subtotal_; }
  QLabel* taxText() const { return tax_; }
  QLabel* totalText() const { return total_; }
  QPushButton* checkOutButton() const { return checkOut_; }

 private:
  UIBuyCheckoutActions actions_;
  UIBuyCheckoutInputs inputs_;
  QWidget* seller_;
  QLabel* sellerName_;
  QLabel* sellerAddress_;
  QVBoxLayout* cards_;
  QWidget* panel_;
  QLabel* subtotal_;
  QLabel* tax_;
  QLabel* total_;
  QPushButton* checkOut_;
};
