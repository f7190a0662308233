#pragma once
// The discount dialog: the amount taken off each unit's selling price. "Add"/"Update" closes with a
// StockData holding the line's id and the amount; "Remove" runs onRemove.

#include "configuration/src/data_models/stocks_data.h"

#include <QWidget>

#include <functional>

class QPushButton;
class UITextFormField;

class EditStockDiscount : public QWidget {
  Q_OBJECT
 public:
  EditStockDiscount(StockData stock, std::function<void()> onRemove, QWidget* parent = nullptr);

  UITextFormField* amountField() const { return amount_; }
  QPushButton* mainButton() const { return main_; }
  QPushButton* removeButton() const { return remove_; }

 private:
  StockData stock_;
  UITextFormField* amount_;
  QPushButton* main_;
  QPushButton* remove_;
};
