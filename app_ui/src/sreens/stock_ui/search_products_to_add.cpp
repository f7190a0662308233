#include "app_ui/src/sreens/stock_ui/search_products_to_add.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "configuration/src/data_models/stock_filters.h"

SearchProductsToAdd::SearchProductsToAdd(ProductList products, QWidget* parent)
    : SearchProductsToAdd(std::move(products), new ProductListModel, parent) {}

SearchProductsToAdd::SearchProductsToAdd(ProductList products, ProductListModel* model, QWidget* parent)
    : SearchFrame(
          model, [model, products](const QString& query) { model->setProducts(searchProducts(products, query)); },
          [this](int row) { closeAdialog(this, model_->product(row)); }, parent),
      model_(model) {
  setObjectName(QStringLiteral("SearchProductsToAdd"));
}
