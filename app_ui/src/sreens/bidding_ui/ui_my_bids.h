#pragma once
// "My Bids": the pharmacy's bid orders, newest first, each a card (BidOrderCard), under a header with
// the back button, the centred title and "CREATE A BID". Cards are made as the list is scrolled to
// them, so a long history costs only what has been looked at.

#include "app_ui/src/sreens/bidding_ui/bid_order_card.h"

#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

struct UIMyBidsInputs {
  QList<BidOrderDetailsData> bidOrders{};
  std::function<void()> onBack{};
  std::function<void(const QString& route)> onNavigate{};
  BidOrderActions actions{};
};

class UIMyBids : public QWidget {
  Q_OBJECT
 public:
  explicit UIMyBids(UIMyBidsInputs inputs = {}, QWidget* parent = nullptr);
  // Updates in place; the cards are made again only for a different list, keeping the scroll position.
  void setInputs(UIMyBidsInputs inputs);

  // The card of a bid order (object name BidOrderCard_<id>), or null while it is not made.
  BidOrderCard* card(qint64 bidOrderId) const;
  int madeCards() const { return made_; }
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  // Makes cards until `count` are made (or the list ends).
  void makeCards(int count);
  // More cards when the end of those made is in view.
  void fillView();

  UIMyBidsInputs inputs_;
  bool built_ = false;
  int made_ = 0;
  bool fillQueued_ = false;
  QStackedWidget* pages_;
  QScrollArea* scroll_;
  QWidget* cards_;
  QVBoxLayout* cardColumn_;
};
