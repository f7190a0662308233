#pragma once
// One sale in full: its number, date, seller, the items sold and what was paid, and its receipt.

#include "configuration/src/orders/sold_sale.h"

#include <QWidget>

#include <functional>

class QPushButton;

// What the receipt buttons do with the sale shown; a button shows only with its action.
struct SaleReceiptActions {
  std::function<void(const SoldSale& sale, QWidget* context)> print{};
  std::function<void(const SoldSale& sale, QWidget* context)> savePdf{};
};

class UIPosOrderDetail : public QWidget {
  Q_OBJECT
 public:
  UIPosOrderDetail(SoldSale sale, std::function<void()> goBack, QWidget* parent = nullptr);

  // "Print receipt" and "Save as PDF".
  void setReceiptActions(SaleReceiptActions actions);
  QPushButton* printButton() const { return print_; }
  QPushButton* savePdfButton() const { return savePdf_; }

 private:
  SoldSale sale_;
  SaleReceiptActions actions_;
  QPushButton* print_;
  QPushButton* savePdf_;
};

// The texts of one line of the detail: name, brand, "Item price : ..." and "Total price : ...".
struct SoldLineTexts {
  QString name, brand, itemPrice, totalPrice;
};
SoldLineTexts soldLineTexts(const SoldLine& line);
