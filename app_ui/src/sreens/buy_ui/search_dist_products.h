#pragma once
// Searching a distributor's catalogue by product name while typing; the picked product closes the
// dialog as its value (a DistributorProduct). The back button closes it without one.

#include "app_ui/src/sreens/stock_ui/search_frame.h"
#include "configuration/src/data_models/buy_data_model.h"

#include <QList>

class DistributorProductsModel;

class SearchDistProducts : public SearchFrame {
  Q_OBJECT
 public:
  explicit SearchDistProducts(QList<DistributorProduct> products, QWidget* parent = nullptr);
  const DistributorProductsModel* model() const { return model_; }

 private:
  SearchDistProducts(QList<DistributorProduct> products, DistributorProductsModel* model, QWidget* parent);
  DistributorProductsModel* model_;
};
