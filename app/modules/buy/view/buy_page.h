#pragma once
// "/buy": the distributors a pharmacy may order from, under the adverts. Loading, a failed list with
// "Retry", and the denied view for any business that is not a pharmacy.

#include "app/modules/stock_management/view/stock_navigation.h"
#include "configuration/src/data_models/business_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class ProviderContainer;
class QStackedWidget;
class UIBuy;

class BuyPage : public QWidget {
  Q_OBJECT
 public:
  // `cartButton` makes the cart button the screen floats (may give null).
  BuyPage(ProviderContainer& container, StockNavigation navigation, std::function<QWidget*()> cartButton,
          QWidget* parent = nullptr);

  UIBuy* screen() const { return screen_; }
  // The view shown: the loading screen, FetchFailed, DeniedView or the screen.
  QWidget* shown() const;

 private:
  void refresh();

  ProviderContainer& container_;
  StockNavigation navigation_;
  std::optional<Branch> storedBranch_;
  QStackedWidget* stack_;
  QWidget* loading_;
  QWidget* failed_;
  QWidget* denied_;
  UIBuy* screen_;
};
