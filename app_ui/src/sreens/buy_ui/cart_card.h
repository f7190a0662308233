#pragma once
// One line of the purchase cart: the product, its quantity with the controls that change it, and what
// the line costs. Every control reports the line's new quantity; 0 removes the line. The stock is not
// checked here: the distributor refuses an order it cannot fill, and says why.

#include "configuration/src/data_models/buy_data_model.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

class CartCard : public QFrame {
  Q_OBJECT
 public:
  CartCard(DistributorProduct line, std::function<void(qint64 quantity)> onQuantity, QWidget* parent = nullptr);

  const DistributorProduct& line() const { return line_; }
  QToolButton* minusButton() const { return minus_; }
  QPushButton* quantityBox() const { return quantity_; }
  QToolButton* plusButton() const { return plus_; }
  QToolButton* deleteButton() const { return delete_; }
  QLabel* itemPrice() const { return itemPrice_; }
  QLabel* lineTotal() const { return total_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void report(qint64 quantity) const;
  void refreshIcons();

  DistributorProduct line_;
  std::function<void(qint64)> onQuantity_;
  QToolButton* minus_ = nullptr;
  QPushButton* quantity_ = nullptr;
  QToolButton* plus_ = nullptr;
  QToolButton* delete_ = nullptr;
  QLabel* itemPrice_ = nullptr;
  QLabel* total_ = nullptr;
};
