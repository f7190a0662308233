#pragma once
// A product the backend proposes for restocking, and the shape of an item of a new bid order.

#include "configuration/src/json_read.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct PharmaBidItemData {
  std::optional<qint64> productId;
  std::optional<QString> productName;
  Json productAlternativeNames;  // kept as received
  std::optional<QString> productBrand;
  std::optional<qint64> quantity;         // the stock the pharmacy holds
  std::optional<qint64> desiredQuantity;  // the stock it wants to hold
  std::optional<qint64> chosenQuantity;   // the quantity asked for in a bid order

  // Also reads an item object of a new bid order back.
  static PharmaBidItemData fromJson(const Json& json);
  // Every element in array order; one that does not convert fails the whole list.
  static QList<PharmaBidItemData> formSidApi(const Json& array);
  // The same from the answer's bytes, converted while they are read.
  static QList<PharmaBidItemData> listFromAnswer(const QByteArray& answer);
  // The seven keys in the backend's order; absent values as null.
  Json toJson() const;

  // The item object a new bid order sends for this proposal: it asks for the desired quantity (the
  // proposal's own chosen quantity is not used).
  Json newBidItem() const;
};
