#pragma once
// "Buy": the adverts, then the distributors a pharmacy may order from, each a tile that opens its
// catalogue; and the way to the pharmacy's own bids.

#include "configuration/src/data_models/buy_data_model.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class AdvertCarousel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The advert pictures, in the order they are shown, on the content host of the settings.
QStringList adsPic();

struct UIBuyInputs {
  QList<Distributor> distributors{};
  std::function<void(qint64 id)> onTapDistributor{};
  bool showDistributors = false;  // the roles allow the distributor list
  bool showBids = false;          // the roles allow the bids
  std::function<void()> onMyBids{};
};

class UIBuy : public QWidget {
  Q_OBJECT
 public:
  // `cartButton` (may be null) floats at the bottom right.
  UIBuy(UIBuyInputs inputs, QWidget* cartButton = nullptr, QWidget* parent = nullptr);
  // Updates in place: the adverts keep their position.
  void setInputs(UIBuyInputs inputs);

  AdvertCarousel* carousel() const { return carousel_; }
  QLabel* heading() const { return heading_; }
  QPushButton* myBidsEntry() const { return myBids_; }
  // The tile of a distributor (object name DistributorTile_<id>), or null.
  QPushButton* tile(qint64 id) const;

 private:
  void rebuildTiles();

  UIBuyInputs inputs_;
  bool built_ = false;
  AdvertCarousel* carousel_;
  QPushButton* myBids_;
  QLabel* heading_;
  QWidget* tiles_;
  QVBoxLayout* tileColumn_;
};
