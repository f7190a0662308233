/*
 * Opens the search page over a product model and closes it with the tapped product. The public
 * constructor creates the model so that the private one can both fill it and capture it.
 */
#include "app_ui/src/sreens/stock_ui/search_products_to_add.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

SearchProductsToAdd::SearchProductsToAdd(ProductList products, QWidget* parent)
    : SearchProductsToAdd(std::move(products), new ProductListModel, parent) {}

namespace {
ProductListModel* holding(ProductListModel* model, ProductList products) {
  model->setProducts(std::move(products));
  return model;
}
}  // namespace

// The base constructor already runs the filter, before model_ is set, so that lambda captures the
// parameter; the tap handler can read model_ later.
SearchProductsToAdd::SearchProductsToAdd(ProductList products, ProductListModel* model, QWidget* parent)
    : SearchFrame(
          holding(model, std::move(products)),
          [model](const QString& query) { model->search(query); },
          [this](int row) { closeAdialog(this, model_->product(row)); }, parent),
      model_(model) {
  setObjectName(QStringLiteral("SearchProductsToAdd"));
}
