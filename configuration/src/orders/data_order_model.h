#pragma once
// Orders as the backend hands them out: placed orders of both sides and the point-of-sale sales.
// Immutable values read strictly: a value of the wrong JSON kind fails the record and any list it is in.
// Fields the backend sends with no fixed kind are kept as received (Json).

#include "configuration/src/json_read.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A business taking part in an order (also a party of a bid).
struct OrderedByData {
  Json createdBy, createdDate, lastModifiedBy, lastModifiedDate;
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<QString> address;
  std::optional<QString> country;
  Json pharmacode;
  std::optional<QString> status;
  std::optional<QString> type;
  std::optional<double> latitude;
  std::optional<double> longitude;
  Json test;
  std::optional<QString> currency;
  Json businessWebsite, businessLogo, businessCoverPhoto, socials;

  static OrderedByData fromJson(const Json& json);
  // All nineteen keys in the backend's order; none is written as null.
  Json toJson() const;
};

struct OrderItemBranchData {
  Json createdBy, createdDate, lastModifiedBy, lastModifiedDate;
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<QString> address;
  std::optional<OrderedByData> business;
  std::optional<bool> main;
  Json latitude, longitude;

  static OrderItemBranchData fromJson(const Json& json);
};

struct OrderItemProduct {
  Json createdBy, createdDate, lastModifiedBy, lastModifiedDate;
  qint64 id = 0;  // required
  std::optional<QString> name;
  Json alternativeNames;
  std::optional<QString> packSize;
  QStringList strength;
  std::optional<QString> brand;

  static OrderItemProduct fromJson(const Json& json);
};

// The stock line an order line draws on.
struct OrderItemStockData {
  Json createdBy, createdDate, lastModifiedBy;
  std::optional<qint64> lastModifiedDate;
  std::optional<qint64> id;
  std::optional<OrderItemProduct> product;
  std::optional<qint64> quantity;
  std::optional<qint64> alertQuantity;
  std::optional<OrderItemBranchData> branch;
  Json strength;
  std::optional<qint64> notificationPeriod;
  std::optional<double> sellingPrice;
  std::optional<double> costPrice;
  Json promotion, promotionAmt, promotionPercentage;
  std::optional<qint64> desiredQuantity;
  std::optional<qint64> expiryDate;

  static OrderItemStockData fromJson(const Json& json);
};

// One line of an order.
struct OrderDetailData {
  std::optional<QString> createdBy;
  std::optional<qint64> createdDate;
  std::optional<QString> lastModifiedBy;
  std::optional<qint64> lastModifiedDate;
  std::optional<qint64> id;
  std::optional<qint64> quantity;
  std::optional<double> itemPrice;
  std::optional<double> totalPrice;
  std::optional<QString> status;
  std::vector<OrderItemStockData> stocks;  // the first one names the product
  Json stockTransfer;

  static OrderDetailData fromJson(const Json& json);
  // The product of the first stock line, when there is one.
  const OrderItemProduct* product() const;
};

// One order, or one counter sale.
struct DataOrderItem {
  Json createdBy;
  std::optional<qint64> createdDate;
  Json lastModifiedBy, lastModifiedDate;
  std::optional<qint64> id;
  // Text without a zone keeps its wall-clock time (held in a zone-free form, so no daylight-saving
  // shift of this machine moves it); text with a zone is held in UTC. Either way date() is the day the
  // sale belongs to. Text that is no ISO 8601 date gives none.
  std::optional<QDateTime> orderDate;
  std::optional<QString> orderStatus;
  std::optional<QString> orderType;
  std::optional<double> paymentAmount;
  Json paymentStatus;
  std::optional<QString> paymentType;
  Json paymentDate;
  std::optional<QString> paymentRef;
  std::optional<QString> deliveryDate;
  Json deliveryStatus, deliveryType, deliveryAddress;
  std::vector<OrderDetailData> orderDetails;
  std::optional<OrderItemBranchData> branch;
  std::optional<OrderedByData> orderedBy;
  std::optional<OrderedByData> orderedTo;

  static DataOrderItem fromJson(const Json& json);
  // Every element of the array, in order; one that does not convert fails the list.
  static std::vector<DataOrderItem> fromSidApi(const Json& array);
  // The same from the answer's bytes, read in place without a tree of the whole answer (a large
  // supplier's list is tens of megabytes).
  static std::vector<DataOrderItem> listFromAnswer(const QByteArray& answer);
};

// The ISO 8601 date or date-time of an order, as DataOrderItem::orderDate holds it.
std::optional<QDateTime> parseOrderDate(const QString& text);

// The text form of a value kept as received: strings as they are, null as "null", anything else as
// its JSON text (what the screens show for "payment_status", "createdBy" and the like).
QString anyText(const Json& value);
