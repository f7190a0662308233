/*
 * Maps a list of orders and their items onto a tree without building any node objects. An index's
 * internal id alone tells which level it is on and, for an item, which order it belongs to, so
 * parent() needs no lookup. data() splits by that id into orderData() and itemData(), which make
 * the text on each request. Positions are plain row numbers, so a new list goes through a model
 * reset.
 */
#include "app_ui/src/sreens/bidding_ui/active_bid_orders_model.h"

#include "app_ui/src/sreens/bidding_ui/bid_texts.h"
#include "app_ui/src/sreens/bidding_ui/place_bid_item_bids.h"

namespace {
// Order rows carry no internal id; an item row carries its order's row plus one.
constexpr quintptr kOrderRowId = 0;
}  // namespace

void ActiveBidOrdersModel::setOrders(QList<BidOrderDetailsData> orders, std::optional<qint64> business) {
  // This compares storage, not contents: an untouched copy of the same list shares its data and is
  // skipped, while an equal list built separately causes a reset.
  if (orders.isSharedWith(orders_) && orders.size() == orders_.size() && business == business_) return;
  beginResetModel();
  orders_ = std::move(orders);
  business_ = business;
  endResetModel();
}

// The pointer leads into orders_, so it must not be kept across a setOrders() call that replaces
// the list.
const OrderBidItem* ActiveBidOrdersModel::itemAt(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kOrderRowId) return nullptr;
  const qsizetype order = qsizetype(index.internalId() - 1);
  if (order >= orders_.size()) return nullptr;
  const auto& items = orders_[order].bidItems;
  // A negative row turns into a huge unsigned number and fails the same bounds check.
  return std::size_t(index.row()) < items.size() ? &items[std::size_t(index.row())] : nullptr;
}

QModelIndex ActiveBidOrdersModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  // For example, the items of the order in row 4 all carry id 5, and parent() takes the one off
  // again to get row 4. The offset keeps items of row 0 distinct from order rows.
  return createIndex(row, 0, parent.isValid() ? quintptr(parent.row()) + 1 : kOrderRowId);
}

QModelIndex ActiveBidOrdersModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kOrderRowId) return {};
  return createIndex(int(child.internalId() - 1), 0, kOrderRowId);
}

int ActiveBidOrdersModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return int(orders_.size());
  if (parent.internalId() != kOrderRowId || parent.row() >= orders_.size()) return 0;  // items have no children
  return int(orders_[parent.row()].bidItems.size());
}

int ActiveBidOrdersModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ActiveBidOrdersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.internalId() == kOrderRowId)
    return index.row() < orders_.size() ? orderData(orders_[index.row()], role) : QVariant();
  const OrderBidItem* item = itemAt(index);
  return item ? itemData(*item, role) : QVariant();
}

QVariant ActiveBidOrdersModel::orderData(const BidOrderDetailsData& order, int role) const {
  switch (role) {
    case StatusRole:
      // Missing texts become empty strings, whereas a missing id further down becomes an invalid
      // QVariant, so callers can tell it from a real number.
      return order.status.value_or(QString());
    case Qt::DisplayRole:
    case BusinessRole:
      return order.business ? order.business->name.value_or(QString()) : QString();
    case SubtitleRole: {
      const QString address = order.business ? order.business->address.value_or(QString()) : QString();
      const QString date = bidCreatedDateText(order.createdDate);
      return address.isEmpty() ? date : address + QLatin1Char('\n') + date;
    }
    case OrderIdRole:
      return order.id ? QVariant(*order.id) : QVariant();
    default:
      return {};
  }
}

QVariant ActiveBidOrdersModel::itemData(const OrderBidItem& item, int role) const {
  switch (role) {
    case TitleHtmlRole:
      return bidItemTitleHtml(item);
    case Qt::DisplayRole:
      return item.product ? item.product->name.value_or(QString()).trimmed() : QString();
    case QuantityRole:
      return bidItemQuantityText(item);
    case BidCountRole:
      return bidCountText(item);
    case ItemIdRole:
      return item.id ? QVariant(*item.id) : QVariant();
    case MyAmountRole: {
      // The answer depends on business_ as well as on the item, which is why a changed business
      // alone also resets the model.
      const auto mine = bidPlacedBy(item, business_);
      return mine && mine->amount ? QVariant(*mine->amount) : QVariant();
    }
    case BidAcceptedRole:
      return hasAcceptedBid(item);
    default:
      return {};
  }
}
