#pragma once
// The active bid orders as a two-level model: one row per bid order, its items as child rows. Rows
// point into the shared list; their texts are made when asked for.

#include "configuration/src/bidding/bid_order_details_data.h"

#include <QAbstractItemModel>
#include <QList>

#include <optional>

class ActiveBidOrdersModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role {
    // Bid order rows.
    StatusRole = Qt::UserRole + 1,  // the status chip's text ("" when none)
    BusinessRole,                   // the pharmacy's name ("" when none)
    SubtitleRole,                   // its address and a line break when there is one, then the date
    OrderIdRole,                    // the id, or no value
    // Item rows.
    TitleHtmlRole,    // name • brand, as rich text ("" without a product)
    QuantityRole,     // "Quantity: 40", or ""
    BidCountRole,     // "Bids: 3"
    ItemIdRole,       // the id, or no value
    MyAmountRole,     // the amount of the caller's own bid on the item, or no value
    BidAcceptedRole,  // true once a bid on the item has been accepted
  };

  using QAbstractItemModel::QAbstractItemModel;

  // `business`: the caller's business, whose own bids the items show. Resets only when the list or
  // the business changed, so expanded orders and the scroll position survive other notifications.
  void setOrders(QList<BidOrderDetailsData> orders, std::optional<qint64> business);

  const QList<BidOrderDetailsData>& orders() const { return orders_; }
  // The item of an item row; null for an order row.
  const OrderBidItem* itemAt(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QVariant orderData(const BidOrderDetailsData& order, int role) const;
  QVariant itemData(const OrderBidItem& item, int role) const;

  QList<BidOrderDetailsData> orders_;
  std::optional<qint64> business_;
};
