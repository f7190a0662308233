#pragma once
// A distributor's bid on one item of a bid order. The distributor's own bids arrive in this shape, and
// so does each bid listed under an item of a bid order (without "bidItem").

#include "configuration/src/json_read.h"
#include "configuration/src/orders/data_order_model.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct MyPlacedBidDetailsData {
  std::optional<QString> createdBy;
  Json createdDate, lastModifiedBy, lastModifiedDate;  // kept as received
  std::optional<qint64> id;
  std::optional<double> amount;  // the unit price offered, in shillings
  std::optional<bool> accepted;  // none: not (yet) accepted
  Json bidItem;                  // the item bid on, as received
  std::optional<OrderedByData> placedBy;

  static MyPlacedBidDetailsData fromJson(const Json& json);
  // Every element in array order; one that does not convert fails the whole list.
  static QList<MyPlacedBidDetailsData> formSidApi(const Json& array);
  // The same from the answer's bytes, converted while they are read.
  static QList<MyPlacedBidDetailsData> listFromAnswer(const QByteArray& answer);
  Json toJson() const;
};
