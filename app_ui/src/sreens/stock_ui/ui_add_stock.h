#pragma once
// "Add stock": the catalogue, from which the user enters stock lines one product at a time, then
// reviews and sends them together.

#include "app_ui/src/sreens/stock_ui/pending_stock.h"

#include <QWidget>

#include <functional>

class QListView;
class QPushButton;
class ProductListModel;

struct UIAddStockInputs {
  ProductList products;
  std::function<void(const StockList&)> onAdd;  // sends the confirmed lines
  std::function<void()> goBack;
};

class UIAddStock : public QWidget {
  Q_OBJECT
 public:
  explicit UIAddStock(UIAddStockInputs inputs, QWidget* parent = nullptr);
  const UIAddStockInputs& inputs() const { return inputs_; }
  // A new catalogue keeps the pending lines.
  void setInputs(UIAddStockInputs inputs);

  const StockList& pending() const { return *pending_; }
  QListView* list() const { return list_; }
  const ProductListModel* model() const { return model_; }
  QPushButton* addButton() const { return add_; }

  // Opens the stock form for a product (the pending line's values when there is one).
  void onTapStock(const ProductData& product);
  void openSearch();
  // Opens the confirmation page over the pending lines.
  void openConfirmation();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  UIAddStockInputs inputs_;
  PendingStock pending_ = std::make_shared<StockList>();
  ProductListModel* model_;
  QListView* list_;
  QPushButton* add_;
};
