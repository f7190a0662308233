#pragma once
// "/stocks": the stock list over the stock service.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

class ExportPanel;
class ProviderContainer;
class UIManageStock;

class ManageStockPage : public QWidget {
  Q_OBJECT
 public:
  ManageStockPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);
  UIManageStock* screen() const { return screen_; }
  ExportPanel* exports() const { return exports_; }

 private:
  void refresh();
  void exportStock();

  ProviderContainer& container_;
  StockNavigation navigation_;
  UIManageStock* screen_;
  ExportPanel* exports_;
};
