#pragma once
// Searching the catalogue by name, or failing that brand; the picked product closes the dialog as its value.

#include "app_ui/src/sreens/stock_ui/search_frame.h"
#include "configuration/src/data_models/all_products.h"

class ProductListModel;

class SearchProductsToAdd : public SearchFrame {
  Q_OBJECT
 public:
  explicit SearchProductsToAdd(ProductList products, QWidget* parent = nullptr);
  const ProductListModel* model() const { return model_; }

 private:
  SearchProductsToAdd(ProductList products, ProductListModel* model, QWidget* parent);
  ProductListModel* model_;
};
