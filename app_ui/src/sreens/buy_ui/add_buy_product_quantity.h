#pragma once
// "Add quantity": the number of units of a purchase cart line, typed. Closes its dialog with the new
// quantity (qint64); 0 is an answer (the line goes). Not checked against the distributor's stock:
// the backend refuses an order it cannot fill, with its reason.

#include <QWidget>

#include <functional>

class QPushButton;
class UITextFormField;

class AddBuyProductQuantity : public QWidget {
  Q_OBJECT
 public:
  explicit AddBuyProductQuantity(qint64 current, QWidget* parent = nullptr);
  UITextFormField* quantityField() const { return quantity_; }
  QPushButton* addButton() const { return add_; }

 private:
  qint64 current_;
  UITextFormField* quantity_;
  QPushButton* add_;
};

// Opens the dialog over the context's window without waiting; `onQuantity` gets the answer, and is
// not called when the dialog is dismissed or the context is gone.
void askBuyQuantity(QWidget* context, qint64 current, std::function<void(qint64 quantity)> onQuantity);
