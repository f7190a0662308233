#pragma once
// "/buy/mybids": the pharmacy's bid orders from the pharmacy's bidding service. Loading, a failed list
// with its reason and "Retry", or the list, where a bid is accepted or a bid order closed under the
// loading overlay, each reported with a toast.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

#include <memory>

class PharmaBidServiceNotifier;
class ProviderContainer;
class QStackedWidget;
class UIMyBids;

class MyBidsPage : public QWidget {
  Q_OBJECT
 public:
  MyBidsPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);

  UIMyBids* screen() const { return screen_; }
  // The view shown: the loading screen, FetchFailed or the screen.
  QWidget* shown() const;

 private:
  void refresh();
  std::shared_ptr<PharmaBidServiceNotifier> service() const;

  ProviderContainer& container_;
  StockNavigation navigation_;
  QStackedWidget* stack_;
  QWidget* loading_;
  QWidget* failed_;
  UIMyBids* screen_;
};
