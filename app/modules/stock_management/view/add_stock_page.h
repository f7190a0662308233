#pragma once
// "/stocks/add": takes catalogue products into the branch's stock.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

class ProviderContainer;
class ScreenStack;
class UIAddStock;

class AddStockPage : public QWidget {
  Q_OBJECT
 public:
  AddStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);
  // The screen once the catalogue is here, else null.
  UIAddStock* screen() const;

 private:
  void refresh();

  ProviderContainer& container_;
  StockNavigation navigation_;
  ScreenStack* stack_;
  UIAddStock* screen_ = nullptr;
};
