#pragma once
// A branch's stock lines as the backend hands them out. The same record is a line of the sale cart
// and the result of the stock forms (which fill only the fields they edit).

#include "configuration/src/json_read.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The product held by a stock line.
struct StockProductData {
  qint64 id = 0;
  std::optional<QString> name;
  Json alternativeNames;  // a text or an array of texts, kept as received
  std::optional<QString> packSize;
  QStringList strength;  // the product's strengths
  std::optional<QString> brand;
  QStringList barcodes;  // the codes on its packs (GTINs) the business sees; empty when none

  static StockProductData fromJson(const Json& json);
  // "Panadol, Calpol" from either ['Panadol', 'Calpol'] as text or the array of both texts.
  QString alternativeNamesText() const;
  // "250 MG, 500 MG"; empty for none.
  QString strengthsText() const;
};

// The branch holding a line. Its keys are checked on arrival, but nothing reads them, so only the id
// is kept (100,000 lines each carrying a copy of the same branch would cost megabytes for nothing).
struct StockBranchData {
  std::optional<qint64> id;

  static StockBranchData fromJson(const Json& json);
};

struct StockData {
  Json createdBy, createdDate, lastModifiedBy, lastModifiedDate;  // audit values, kept as received
  // The line's id. In a line being added to stock it holds the catalogue product's id.
  std::optional<qint64> id;
  std::optional<StockProductData> product;
  std::optional<qint64> quantity;  // in a cart line: the units being sold
  std::optional<qint64> alertQuantity;
  std::optional<StockBranchData> branch;
  Json strength;  // "500 MG" as entered; null when none
  std::optional<qint64> notificationPeriod;  // months before expiry to warn
  std::optional<double> sellingPrice;
  std::optional<double> costPrice;
  std::optional<bool> promotion;
  std::optional<double> promotionAmt;  // taken off the selling price while on promotion
  Json promotionPercentage;
  std::optional<qint64> desiredQuantity;
  std::optional<qint64> expiryDate;  // milliseconds since the epoch
  std::optional<bool> isTaxable;
  std::optional<double> taxRate;  // percent

  static StockData fromJson(const Json& json);
  // Every element must be a stock line object; one bad element fails the whole list.
  static QList<StockData> formSidApi(const Json& array);
  // The same from the answer's text, converted while it is read (no tree of the whole answer).
  static QList<StockData> listFromAnswer(const QByteArray& answer);

  // The same line with the given fields replaced; none keeps the current value.
  StockData copyWith(std::optional<qint64> quantity = std::nullopt,
                     std::optional<double> sellingPrice = std::nullopt) const;

  // The strength as text ("null" for a JSON null).
  QString strengthText() const;
  // False when the strength text is empty or the word "null".
  bool hasStrength() const;
  // The product's name, or the empty text.
  QString productName() const;
  // The product's brand, or the empty text.
  QString productBrand() const;
  // A discount is set and both amounts are known.
  bool isOnPromotion() const;
  // The price a sale charges per unit: the selling price less the discount while on promotion.
  std::optional<double> salePrice() const;
  // The expiry as a local date-time.
  std::optional<QDateTime> expiryDateTime() const;
  // Quantity below the alert quantity, both counting 0 when missing.
  bool isLow() const;
  // Expired strictly before `now`; a line without an expiry never is.
  bool isExpiredAt(const QDateTime& now) const;
};

// Implicitly shared: copying a state that holds 100,000 lines costs nothing until one copy changes.
using StockList = QList<StockData>;
