#pragma once
// One of the pharmacy's bid orders: its status chip and date, then each item's line with the bids
// placed on it (distributor, unit price, accepted mark). While an item has no accepted bid, each of its
// bids offers "Accept"; an ACTIVE bid order offers "Close". Both ask before they act.

#include "configuration/src/bidding/bid_order_details_data.h"

#include <QFrame>

#include <functional>

class QVBoxLayout;

struct BidOrderActions {
  std::function<void(qint64 bidId)> onAccept;       // after the user confirmed
  std::function<void(qint64 bidOrderId)> onClose;   // after the user confirmed
};

class BidOrderCard : public QFrame {
  Q_OBJECT
 public:
  // Object names: "AcceptBid_<bid id>", "CloseBidOrder_<bid order id>".
  BidOrderCard(const BidOrderDetailsData& order, BidOrderActions actions, QWidget* parent = nullptr);

 private:
  void addItem(const OrderBidItem& item, bool open);

  BidOrderActions actions_;
  QVBoxLayout* column_;
};
