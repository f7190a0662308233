#pragma once
// "/stocks": the stock list over the stock service.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

class ProviderContainer;
class UIManageStock;

class ManageStockPage : public QWidget {
  Q_OBJECT
 public:
  ManageStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);
  UIManageStock* screen() const { return screen_; }

 private:
  void refresh();

  ProviderContainer& container_;
  StockNavigation navigation_;
  UIManageStock* screen_;
};
