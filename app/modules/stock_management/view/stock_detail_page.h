#pragma once
// "/stocks/:sid": one stock line with its edit, discount and delete actions.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

class ProviderContainer;
class ScreenStack;
class UIStockDetail;

class StockDetailPage : public QWidget {
  Q_OBJECT
 public:
  StockDetailPage(ProviderContainer& container, qint64 sid, StockNavigation navigation, QWidget* parent = nullptr);
  // The screen while the line is shown, else null.
  UIStockDetail* screen() const;
  qint64 sid() const { return sid_; }

 private:
  void refresh();

  ProviderContainer& container_;
  qint64 sid_;
  StockNavigation navigation_;
  bool deleted_ = false;
  bool left_ = false;  // the way back to the list is taken once
  ScreenStack* stack_;
  UIStockDetail* screen_ = nullptr;
};
