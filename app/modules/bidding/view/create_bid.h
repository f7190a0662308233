#pragma once
// "/buy/mybids/create": making a bid order from the reorder proposals of the pharmacy's bidding service
// and the branch's stock. Loading, a failed proposal list with its reason and "Retry", or the screen,
// made once the proposals are there (so later fetches do not undo what was typed). Placing the order
// runs under the loading overlay: "Bid created" closes the page; a refusal keeps it and says why.

#include "app/modules/stock_management/view/stock_navigation.h"

#include <QWidget>

#include <memory>

class PharmaBidServiceNotifier;
class ProviderContainer;
class QStackedWidget;
class UICreateBid;

class CreateBid : public QWidget {
  Q_OBJECT
 public:
  CreateBid(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);

  // Null until the proposals have arrived.
  UICreateBid* screen() const { return screen_; }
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
  UICreateBid* screen_ = nullptr;
};
