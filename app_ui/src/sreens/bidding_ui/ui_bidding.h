#pragma once
// "Bidding", the distributor's side: the active bid orders of every pharmacy, each a card that expands
// to its items, on which the distributor places (or changes) its bid; "My Bids" at the top right
// leads to the bids it has placed.

#include "configuration/src/bidding/bid_order_details_data.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ActiveBidOrdersModel;
class QPushButton;
class QStackedWidget;
class QTreeView;

struct UIBiddingInputs {
  QList<BidOrderDetailsData> orders{};
  std::optional<qint64> business{};  // the caller's: its own bids show on the items
  std::function<void(const QString& path)> onNavigate{};
  // Sends a bid of `amount` shillings a unit on the item; `placed` closes the bid dialog and is called
  // only once the backend has taken the bid.
  std::function<void(qint64 itemId, double amount, std::function<void()> placed)> onPlaceBid{};
};

class UIBidding : public QWidget {
  Q_OBJECT
 public:
  explicit UIBidding(UIBiddingInputs inputs, QWidget* parent = nullptr);
  // Updates in place: expanded orders stay expanded (by id) and the scroll position stays.
  void setInputs(UIBiddingInputs inputs);

  QPushButton* myBidsButton() const { return myBids_; }
  QTreeView* list() const { return list_; }
  const ActiveBidOrdersModel* model() const { return model_; }
  // Expands or collapses the bid order on `row`, as a click on its card does.
  void setOrderExpanded(int row, bool expanded);
  // Opens the bid dialog for the item row `item`.
  void placeBid(const QModelIndex& item);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showItems(const QModelIndex& order);
  void restoreExpanded();
  void refreshIcon();

  UIBiddingInputs inputs_;
  QPushButton* myBids_;
  QStackedWidget* pages_;
  QTreeView* list_;
  ActiveBidOrdersModel* model_;
  QSet<qint64> expanded_;  // ids of the orders the user opened
};
