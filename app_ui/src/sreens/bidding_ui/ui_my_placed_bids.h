#pragma once
// "My placed bids": the bids this distributor has placed, each with whether the pharmacy accepted it
// and its amount, under a header with the back button and the centred title.

#include "configuration/src/bidding/my_placed_bid_details_data.h"

#include <QList>
#include <QWidget>

#include <functional>

class PlacedBidListModel;
class QLabel;
class QListView;
class QStackedWidget;
class QToolButton;

struct UIMyPlacedBidsInputs {
  std::function<void()> onBack{};
  QList<MyPlacedBidDetailsData> bids{};
};

class UIMyPlacedBids : public QWidget {
  Q_OBJECT
 public:
  explicit UIMyPlacedBids(UIMyPlacedBidsInputs inputs, QWidget* parent = nullptr);
  // Updates in place: the same list keeps its scroll position.
  void setInputs(UIMyPlacedBidsInputs inputs);

  QToolButton* backButton() const { return back_; }
  QLabel* title() const { return title_; }
  QListView* list() const { return list_; }
  const PlacedBidListModel* model() const { return model_; }

 private:
  UIMyPlacedBidsInputs inputs_;
  QToolButton* back_;
  QLabel* title_;
  QStackedWidget* pages_;
  QListView* list_;
  PlacedBidListModel* model_;
};
