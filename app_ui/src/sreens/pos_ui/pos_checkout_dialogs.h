#pragma once
// The contents of the checkout's dialogs: the payment method, a cart line's quantity, the discount.
// Each closes its dialog with the chosen value (closeAdialog). And what follows a sale: the offer of
// its receipt.

#include "configuration/src/data_models/stocks_data.h"

#include <QFrame>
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

// After a sale: "Print receipt" and "Save as PDF" in a small panel low in the window. It
// blocks nothing (the next sale can start at once) and goes after `lifetimeMs`, or once used or closed.
class SaleReceiptOffer : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kLifetimeMs = 20000;
  // Replaces any offer still showing over the context's window.
  static SaleReceiptOffer* show(QWidget* context, std::function<void()> onPrint, std::function<void()> onSavePdf,
                                int lifetimeMs = kLifetimeMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SaleReceiptOffer(QWidget* window, std::function<void()> onPrint, std::function<void()> onSavePdf);
  void place();
};

// The width of every checkout dialog: the window's, capped at 500.
int checkoutDialogWidth(const QWidget* context);
