#pragma once
// One item of an expanded bid order: the product's line and the quantity asked for, the distributor's
// own bid when it has one, and at the trailing end the number of bids and "Place bid". Laid over the
// item's row of the active bid orders list, whose card it lets show through.

#include <QModelIndex>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class ActiveBidItemLine : public QWidget {
  Q_OBJECT
 public:
  // `item`: an item row of ActiveBidOrdersModel. `onPlaceBid` runs for "Place bid" (object name
  // PlaceBid_<item id>), which is disabled for an item without an id or with an accepted bid.
  ActiveBidItemLine(const QModelIndex& item, std::function<void()> onPlaceBid, QWidget* parent = nullptr);

  QLabel* quantityLabel() const { return quantity_; }
  QLabel* bidCountLabel() const { return bidCount_; }
  QPushButton* placeBidButton() const { return placeBid_; }

 private:
  QLabel* quantity_;
  QLabel* bidCount_;
  QPushButton* placeBid_;
};
