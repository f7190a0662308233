#pragma once
// "/buy/:did": one distributor's catalogue. Fetched on opening, and again as soon as the distributor
// list has listed it; a failed catalogue (or distributor list) offers "Retry".

#include "app/modules/buy/view/catalogue_fetch.h"
#include "app/modules/stock_management/view/stock_navigation.h"
#include "configuration/src/data_models/business_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class ProviderContainer;
class QStackedWidget;
class UIDistributorProducts;

class DistributorProductsPage : public QWidget {
  Q_OBJECT
 public:
  DistributorProductsPage(ProviderContainer& container, qint64 did, StockNavigation navigation,
                          std::function<QWidget*()> cartButton, QWidget* parent = nullptr);

  // Null until the catalogue is shown for the first time.
  UIDistributorProducts* screen() const { return screen_; }
  QWidget* shown() const;
  qint64 did() const { return did_; }

 private:
  void showScreen();

  ProviderContainer& container_;
  qint64 did_;
  StockNavigation navigation_;
  std::function<QWidget*()> cartButton_;
  std::optional<Branch> storedBranch_;
  std::optional<CatalogueFetch> fetch_;
  QStackedWidget* stack_;
  QWidget* waiting_;  // the distributor is not listed (yet)
  QWidget* loading_;
  QWidget* failed_;
  QWidget* distributorsFailed_;
  QWidget* denied_;
  UIDistributorProducts* screen_ = nullptr;
};
