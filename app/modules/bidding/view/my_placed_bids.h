#pragma once
// "/bidding/placed": the bids this distributor has placed. Loading, a failed list with its reason and
// "Retry", then the screen; back closes the page.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

class ProviderContainer;
class QStackedWidget;
class UIMyPlacedBids;

class MyPlacedBids : public QWidget {
  Q_OBJECT
 public:
  MyPlacedBids(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);

  UIMyPlacedBids* screen() const { return screen_; }
  // The view shown: the loading screen, FetchFailed or the screen.
  QWidget* shown() const;

 private:
  void refresh();

  ProviderContainer& container_;
  StockNavigation navigation_;
  QStackedWidget* stack_;
  QWidget* loading_;
  QWidget* failed_;
  UIMyPlacedBids* screen_;
};
