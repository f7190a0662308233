#pragma once
// A pharmacy's bid order: the products it wants to restock, on which distributors bid.

#include "configuration/src/bidding/order_bid_item.h"
#include "configuration/src/data_models/business_model.h"
#include "configuration/src/json_read.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

struct BidOrderDetailsData {
  std::optional<QString> createdBy;
  Json createdDate;  // milliseconds since the epoch, as a number or a text of digits
  Json lastModifiedBy, lastModifiedDate;
  std::optional<qint64> id;
  std::optional<Business> business;  // the pharmacy
  std::optional<QString> status;     // "ACTIVE" or "CLOSED"
  std::vector<OrderBidItem> bidItems;

  static BidOrderDetailsData fromJson(const Json& json);
  // Every element in array order; one that does not convert fails the whole list.
  static QList<BidOrderDetailsData> fromSidApi(const Json& array);
  // The same from the answer's bytes, converted while they are read.
  static QList<BidOrderDetailsData> listFromAnswer(const QByteArray& answer);
  Json toJson() const;
};
