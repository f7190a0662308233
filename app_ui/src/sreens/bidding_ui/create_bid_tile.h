#pragma once
// One item of a bid order being made: the product's name, brand and the quantity the branch holds,
// the "Bid quantity" field and "Remove".

#include "configuration/src/json_read.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class UITextFormField;

class CreateBidTile : public QFrame {
  Q_OBJECT
 public:
  // Object names: "BidItemTile_<product id>", its field "BidQuantity_<product id>" and
  // "RemoveBidItem_<product id>". `onQuantity` gets every typed quantity (0 for an empty field).
  CreateBidTile(qint64 productId, const Json& item, std::function<void(qint64 quantity)> onQuantity,
                std::function<void()> onRemove, QWidget* parent = nullptr);

  // Shows another item object of the same product (its quantities back in the field) without
  // reporting the field's change.
  void showItem(const Json& item);

  UITextFormField* quantityField() const { return quantity_; }
  QPushButton* removeButton() const { return remove_; }

 private:
  QLabel* title_;
  UITextFormField* quantity_;
  QPushButton* remove_;
};
