#pragma once
// Searching the stock by product name or brand; the picked line closes the dialog as its value.

#include "app_ui/src/sreens/stock_ui/search_frame.h"
#include "configuration/src/data_models/stocks_data.h"

class StockListModel;

class SearchStock : public SearchFrame {
  Q_OBJECT
 public:
  explicit SearchStock(StockList stocks, QWidget* parent = nullptr);
  const StockListModel* model() const { return model_; }

 private:
  SearchStock(StockList stocks, StockListModel* model, QWidget* parent);
  StockListModel* model_;
};
