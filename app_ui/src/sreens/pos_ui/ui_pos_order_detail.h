#pragma once
// One sale in full: its number, date, seller, the items sold and what was paid.

#include "configuration/src/orders/data_order_model.h"

#include <QWidget>

#include <functional>

class UIPosOrderDetail : public QWidget {
  Q_OBJECT
 public:
  UIPosOrderDetail(DataOrderItem sale, std::function<void()> goBack, QWidget* parent = nullptr);
};

// The texts of one line of the detail: name, brand, "Item price : ..." and "Total price : ...".
struct SoldLineTexts {
  QString name, brand, itemPrice, totalPrice;
};
SoldLineTexts soldLineTexts(const OrderDetailData& line);
