#pragma once
// The orders list as one list model over the shown orders: rows point into the shared list, and the
// texts of a row are made only when it is painted.

#include "app_ui/src/sreens/orders_ui/shown_orders.h"

#include <QAbstractListModel>
#include <QString>

// The business on the other side of `order` for a user whose business is of `businessType`: the one
// ordered from for a pharmacy, the one that ordered for anyone else.
const std::optional<OrderedByData>& otherParty(const DataOrderItem& order, const QString& businessType);

class OrdersListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    TitleRole = Qt::DisplayRole,  // "#" and the id
    PartyRole = Qt::UserRole + 1,  // the other party's name ("" when missing)
    SubtitleRole,                  // the status, "  •  ", the long date ("" when none)
    IdRole,                        // the id, 0 when none
  };

  using QAbstractListModel::QAbstractListModel;

  // Redraws only when the list, its filter or the side changed, so the view keeps its scroll
  // position through unrelated notifications.
  void setOrders(ShownOrders orders, const QString& businessType);

  const ShownOrders& orders() const { return orders_; }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ShownOrders orders_;
  QString businessType_;
};
