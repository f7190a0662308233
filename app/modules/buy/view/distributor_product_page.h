#pragma once
// "/buy/:did/:pid": one product of a distributor's catalogue with its cart controls, over the whole
// window. The cart rules are applied here before the purchase service is asked to change the cart.

#include "app/modules/buy/view/catalogue_fetch.h"
#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

#include <functional>
#include <optional>

class ProviderContainer;
class QStackedWidget;
class UIDistProduct;

class DistributorProductPage : public QWidget {
  Q_OBJECT
 public:
  DistributorProductPage(ProviderContainer& container, qint64 did, qint64 pid, StockNavigation navigation,
                         std::function<QWidget*()> cartButton, QWidget* parent = nullptr);

  // Null until the product is shown for the first time.
  UIDistProduct* screen() const { return screen_; }
  QWidget* shown() const;
  qint64 did() const { return did_; }
  qint64 pid() const { return pid_; }

 private:
  void refresh();

  ProviderContainer& container_;
  qint64 did_;
  qint64 pid_;
  StockNavigation navigation_;
  std::function<QWidget*()> cartButton_;
  std::optional<CatalogueFetch> fetch_;
  QStackedWidget* stack_;
  QWidget* empty_;
  QWidget* loading_;
  UIDistProduct* screen_ = nullptr;
};
