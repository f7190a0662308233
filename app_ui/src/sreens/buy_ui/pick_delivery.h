#pragma once
// "Confirm your order": how the pharmacy pays (M-PESA on delivery, ticked, or credit), the day and the
// time of day the goods should come. "Place order" closes the dialog with the order's details.
// Every opening starts afresh: M-PESA, "MORNING", today.

#include "configuration/src/data_models/purchase_details.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;

class PickDelivery : public QWidget {
  Q_OBJECT
 public:
  // `total`: what the order costs, tax included.
  explicit PickDelivery(double total, QWidget* parent = nullptr);

  // What "Place order" closes the dialog with, as the dialog stands.
  PurchaseDetails details() const;

  QCheckBox* payOnDelivery() const { return payOnDelivery_; }
  QPushButton* dateButton() const { return dateButton_; }
  QAbstractButton* slotButton(const QString& slot) const;
  QPushButton* placeOrderButton() const { return placeOrder_; }
  QDate deliveryDate() const { return date_; }

  // The picker's bounds: today to 300 days ahead, opening two days ahead.
  static QDate firstDeliveryDate();
  static QDate initialPickerDate();
  static QDate lastDeliveryDate();
  // "2024-3-5": no leading zeros.
  static QString orderDateText(QDate date);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void openDatePicker();
  void setDeliveryDate(QDate date);
  void refreshSlotIcons();

  double total_;
  QDate date_;
  QString slot_;
  QCheckBox* payOnDelivery_ = nullptr;
  QPushButton* dateButton_ = nullptr;
  QButtonGroup* slots_ = nullptr;
  QPushButton* placeOrder_ = nullptr;
};

// The object name of a slot's segment: "Slot_" and the slot, spaces made "_" ("Slot_MID_DAY").
QString deliverySlotObjectName(const QString& slot);

// Opens "Confirm your order" over the context's window without waiting; `onDetails` gets the details
// of "Place order", and is not called when the dialog is dismissed or the context is gone.
void askDelivery(QWidget* context, double total, std::function<void(const PurchaseDetails&)> onDetails);
