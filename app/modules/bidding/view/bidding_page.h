#pragma once
// "/bidding": the active bid orders of every pharmacy for a distributor, who places its bids on their
// items here. Loading, a failed list with its reason and "Retry", then the screen.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

#include <functional>

class ProviderContainer;
class QStackedWidget;
class UIBidding;

class BiddingPage : public QWidget {
  Q_OBJECT
 public:
  BiddingPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);

  UIBidding* screen() const { return screen_; }
  // The view shown: the loading screen, FetchFailed or the screen.
  QWidget* shown() const;

 private:
  void refresh();
  // Sends the bid under the loading overlay; "Bid placed" and `placed`, or the refusal and its reason.
  void placeBid(qint64 itemId, double amount, std::function<void()> placed);

  ProviderContainer& container_;
  StockNavigation navigation_;
  QStackedWidget* stack_;
  QWidget* loading_;
  QWidget* failed_;
  UIBidding* screen_;
};
