#pragma once
// "Place bid": the unit price a distributor offers for one item of a bid order, in shillings. Shows
// the distributor's current bid on the item when it has one, and starts from that amount.
//
// The dialog stays open while the bid is sent: a refused bid leaves the typed amount in place to
// correct or send again; the owner closes it once the bid is placed.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class UITextFormField;

struct PlaceBidSubject {
  QString titleHtml;     // the item's line: name • brand
  QString quantityText;  // "Quantity: 40", or empty
  std::optional<double> currentAmount;  // the distributor's bid on the item so far
};

class PlaceBidDialog : public QWidget {
  Q_OBJECT
 public:
  // `onConfirm` gets the amount typed; it is offered only for an amount above 0.
  PlaceBidDialog(const PlaceBidSubject& subject, std::function<void(double amount)> onConfirm, QWidget* parent = nullptr);

  UITextFormField* amountField() const { return amount_; }
  QPushButton* confirmButton() const { return confirm_; }
  QLabel* currentBidLabel() const { return current_; }  // null without a current bid

 private:
  std::optional<double> typedAmount() const;

  std::function<void(double)> onConfirm_;
  UITextFormField* amount_;
  QLabel* current_ = nullptr;
  QPushButton* confirm_;
};

// The amount as the field starts with it: two decimals, none for whole shillings ("250", "99.50").
QString bidAmountFieldText(double amount);

// Opens the dialog over the context's window without waiting. `onConfirm` gets the amount and a
// `close` that closes the dialog (safe to call once it is gone); dismissing the dialog sends nothing.
void askBidAmount(QWidget* context, const PlaceBidSubject& subject,
                  std::function<void(double amount, std::function<void()> close)> onConfirm);
