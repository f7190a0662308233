/*
 * Joins the general search frame to a distributor catalogue model: typing filters the model, and
 * picking a row closes the dialog with that row's product.
 */
#include "app_ui/src/sreens/buy_ui/search_dist_products.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/buy_ui/distributor_products_model.h"

namespace {
DistributorProductsModel* holdingCatalogue(DistributorProductsModel* model, QList<DistributorProduct> products) {
  model->setProducts(std::move(products));
  return model;
}
}  // namespace

SearchDistProducts::SearchDistProducts(QList<DistributorProduct> products, QWidget* parent)
    : SearchDistProducts(std::move(products),
                         new DistributorProductsModel(DistributorProductsModel::Shown::search), parent) {}

// The base class is constructed before model_, so the model arrives as a parameter and the query
// callback captures that pointer. The pick callback reads model_ instead and must not run during
// construction.
SearchDistProducts::SearchDistProducts(QList<DistributorProduct> products, DistributorProductsModel* model,
                                       QWidget* parent)
    : SearchFrame(
          holdingCatalogue(model, std::move(products)), [model](const QString& query) { model->search(query); },
          [this](int row) { closeAdialog(this, model_->product(row)); }, parent),
      model_(model) {
  setObjectName(QStringLiteral("DistProductSearch"));
}
