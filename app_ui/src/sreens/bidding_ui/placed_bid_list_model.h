#pragma once
// The distributor's placed bids as one list model; a row's texts are made when it is painted.

#include "configuration/src/bidding/my_placed_bid_details_data.h"

#include <QAbstractListModel>
#include <QList>

class PlacedBidListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    TitleRole = Qt::DisplayRole,   // "# " and the id ("# null" without one)
    AcceptedTextRole = Qt::UserRole + 1,  // "true", "false", or "null" when the backend said nothing
    AcceptedRole,                  // true only for an accepted bid (the green box)
    AmountRole,                    // the amount as money, "" when none
  };

  using QAbstractListModel::QAbstractListModel;

  // Resets only when the list changed, so the view keeps its scroll position otherwise.
  void setBids(QList<MyPlacedBidDetailsData> bids);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<MyPlacedBidDetailsData> bids_;
};
