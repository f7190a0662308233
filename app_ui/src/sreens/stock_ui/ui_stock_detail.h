#pragma once
// One stock line with all its properties, and the way to edit it, set or clear its discount, or delete it.

#include "configuration/src/data_models/stocks_data.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

struct UIStockDetailInputs {
  std::function<void()> goBack;
  StockData stock;
  std::function<void(const StockData&)> onDelete;
  std::function<void(const StockData&)> onEdit;           // the edit form's result
  std::function<void(const StockData&)> onAddDiscount;    // the discount form's result
  std::function<void(const StockData&)> onRemoveDiscount;
  // A barcode entered in the edit form for the line's product (offered while it has none).
  std::function<void(const StockData&, const QString& code)> onAddBarcode;
};

class UIStockDetail : public QWidget {
  Q_OBJECT
 public:
  explicit UIStockDetail(UIStockDetailInputs inputs, QWidget* parent = nullptr);
  const UIStockDetailInputs& inputs() const { return inputs_; }
  // Shows another state of the line in place.
  void setInputs(UIStockDetailInputs inputs);

  // "label  :  value" of every property row shown, in order ("Selling Price : ..." for a discounted price).
  QStringList propertyRows() const;
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* discountButton() const { return discount_; }

  // The edit form, holding the line's values, or those of an earlier form result (`typed`).
  void openEdit(const std::optional<StockData>& typed = std::nullopt);
  // The discount form, holding the line's discount, or an amount typed before (`typedAmount`).
  void openDiscount(std::optional<double> typedAmount = std::nullopt);

 private:
  void rebuildRows();

  UIStockDetailInputs inputs_;
  QWidget* rows_;
  QVBoxLayout* rowsLayout_;
  QPushButton* delete_;
  QPushButton* edit_;
  QPushButton* discount_;
  QStringList shown_;
};
