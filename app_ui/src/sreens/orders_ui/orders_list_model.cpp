/*
 * Serves the shown orders to a list view, building a row's texts on request. The list and the
 * business type are replaced together, since the type decides which party a row names.
 */
#include "app_ui/src/sreens/orders_ui/orders_list_model.h"

#include "configuration/src/utils.h"

// Returns a reference into `order`, so it must not outlive it; the party itself may be absent.
const std::optional<OrderedByData>& otherParty(const DataOrderItem& order, const QString& businessType) {
  return businessType == QLatin1String("PHARMACY") ? order.orderedTo : order.orderedBy;
}

void OrdersListModel::setOrders(ShownOrders orders, const QString& businessType) {
  // Returning before the reset is what spares the view a needless reload.
  if (orders.sameAs(orders_) && businessType == businessType_) return;
  beginResetModel();
  orders_ = std::move(orders);
  businessType_ = businessType;
  endResetModel();
}

int OrdersListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(orders_.size()); }

QVariant OrdersListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || std::size_t(index.row()) >= orders_.size()) return {};
  const DataOrderItem& order = orders_[std::size_t(index.row())];
  switch (role) {
    case TitleRole:
      return QStringLiteral("#") + (order.id ? QString::number(*order.id) : QStringLiteral("null"));
    // A missing party and a party without a name both give an empty text.
    case PartyRole: {
      const auto& party = otherParty(order, businessType_);
      return party ? party->name.value_or(QString()) : QString();
    }
    case SubtitleRole:
      return order.orderStatus.value_or(QStringLiteral("null")) + QStringLiteral("  \u2022  ") +
             orderFormattedDate(order.orderDate);
    case IdRole:
      return order.id.value_or(0);
    default:
      return {};
  }
}
