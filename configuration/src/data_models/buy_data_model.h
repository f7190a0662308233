#pragma once
// The distributors a pharmacy buys from and their catalogues, as the backend lists them. A catalogue
// product is also a line of the purchase cart: `cartQuantity` is the number of units ordered.
// Values only: a new ordered quantity is a new record (copyWith), and nothing is written back.

#include "configuration/src/json_read.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct Distributor {
  qint64 id = 0;
  QString businessName;
  std::optional<QString> businessAddress;
  std::optional<bool> test;  // a business used for testing

  static Distributor fromJson(const Json& json);
  // Every element in array order; one that does not convert fails the whole list.
  static QList<Distributor> fromApi(const Json& array);
};

struct DistributorProduct {
  qint64 productId = 0;
  QString name;  // "" when the backend has none
  std::optional<QString> brand;
  qint64 quantity = 0;  // units the distributor has; arrives as text, 0 when unreadable
  double price = 0;     // shillings per unit; arrives as text, 0 when unreadable
  Json alternativeNames;  // kept as received (usually an array of texts)
  Json packSize;          // kept as received
  Json strength;          // kept as received (usually an array of texts)
  qint64 cartQuantity = 1;
  std::optional<double> taxAmount;  // shillings per unit; none counts as 0

  static DistributorProduct fromJson(const Json& json);
  static QList<DistributorProduct> fromApi(const Json& array);
  // The same from the answer's text, converted while it is read (catalogues can be long).
  static QList<DistributorProduct> listFromAnswer(const QByteArray& answer);

  // The same product ordered `units` times.
  DistributorProduct copyWith(qint64 units) const;

  QString alternativeNamesText() const;
  QString strengthText() const;
  QString packSizeText() const;
};

// How a value kept as received is shown: "" when absent, otherwise its text form without brackets
// or single quotes, trimmed (the texts A and B in an array give "A, B").
QString looseValueText(const Json& value);
