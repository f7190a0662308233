#pragma once
// The contents of the checkout's dialogs: the payment method, a cart line's quantity, the discount.
// Each closes its dialog with the chosen value (closeAdialog).

#include "configuration/src/data_models/stocks_data.h"

#include <QWidget>

#include <functional>

class UITextFormField;

// "Payment Method" with the choices "MPESA", "CASH" and "CREDIT"; closes with the label (QString).
class SelectPaymentType : public QWidget {
  Q_OBJECT
 public:
  explicit SelectPaymentType(QWidget* parent = nullptr);
};

// "Change quantity": closes with the line at the typed quantity (StockData), or with nothing after
// "Remove" (which runs `onRemove` first).
class EditStockCheckout : public QWidget {
  Q_OBJECT
 public:
  EditStockCheckout(StockData line, std::function<void()> onRemove, QWidget* parent = nullptr);
  UITextFormField* quantityField() const { return _quantity; }

 private:
  StockData line_;
  UITextFormField* _quantity;
};

// "Discount Amount": closes with the typed amount (double), 0 when it does not read as a number.
class EditDiscountCheckout : public QWidget {
  Q_OBJECT
 public:
  explicit EditDiscountCheckout(double discount, QWidget* parent = nullptr);
  UITextFormField* discountField() const { return _disccount; }

 private:
  UITextFormField* _disccount;
};

// The width of every checkout dialog: the window's, capped at 500.
int checkoutDialogWidth(const QWidget* context);
