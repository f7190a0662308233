/*
 * Serves placed bids as a flat, read-only list, making each text on request from the stored bid.
 */
#include "app_ui/src/sreens/bidding_ui/placed_bid_list_model.h"

#include "configuration/src/utils.h"

void PlacedBidListModel::setBids(QList<MyPlacedBidDetailsData> bids) {
  // Compares storage, not contents: handing back a copy of the held list costs nothing, while an
  // equal list built anew still resets the view.
  if (bids.isSharedWith(bids_) && bids.size() == bids_.size()) return;
  beginResetModel();
  bids_ = std::move(bids);
  endResetModel();
}

int PlacedBidListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(bids_.size()); }

QVariant PlacedBidListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= bids_.size()) return {};
  const MyPlacedBidDetailsData& bid = bids_[index.row()];
  switch (role) {
    case TitleRole:
      return QStringLiteral("# ") + (bid.id ? QString::number(*bid.id) : QStringLiteral("null"));
    case AcceptedTextRole:
      return bid.accepted ? QString(*bid.accepted ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
    case AcceptedRole:
      return bid.accepted.value_or(false);
    case AmountRole:
      // A missing amount gives an empty text, so it is not mistaken for a bid of zero.
      return bid.amount ? money(*bid.amount) : QString();
    default:
      return {};
  }
}
