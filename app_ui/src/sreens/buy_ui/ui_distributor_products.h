#pragma once
// One distributor's catalogue: a header with the way back, the distributor's name, a refresh and the
// search; below, the products, each opening the product. F5 reloads, as pulling the list down would.

#include "configuration/src/data_models/buy_data_model.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class DistributorProductsModel;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;

struct UIDistributorProductsInputs {
  QList<DistributorProduct> products{};
  Distributor distributor{};
  std::function<void(qint64 productId)> onTapProduct{};
  std::function<void()> onBack{};
  std::function<QCoro::Task<>()> onRefresh{};  // completes when the reload is over
};

class UIDistributorProducts : public QWidget {
  Q_OBJECT
 public:
  // `cartButton` (may be null) floats at the bottom right.
  UIDistributorProducts(UIDistributorProductsInputs inputs, QWidget* cartButton = nullptr, QWidget* parent = nullptr);
  // Updates in place: the same catalogue keeps its scroll position.
  void setInputs(UIDistributorProductsInputs inputs);

  QListView* list() const { return list_; }
  const DistributorProductsModel* model() const { return model_; }
  QLabel* title() const { return title_; }
  QPushButton* refreshButton() const { return refresh_; }
  QPushButton* searchButton() const { return search_; }
  bool isRefreshing() const { return refreshing_; }

  // The search button opens this; public so a test can drive it. Returns the search page.
  QWidget* openSearch();
  void refresh();

 private:
  QCoro::Task<> runRefresh();

  UIDistributorProductsInputs inputs_;
  QToolButton* back_;
  QLabel* title_;
  QPushButton* refresh_;
  QPushButton* search_;
  QListView* list_;
  DistributorProductsModel* model_;
  bool refreshing_ = false;
};
