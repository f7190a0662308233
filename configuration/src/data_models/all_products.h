#pragma once
// The product catalogue from which a branch takes stock.

#include "configuration/src/json_read.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ProductData {
  std::optional<qint64> id;
  std::optional<QString> name;
  Json alternativeNames;  // a text or an array of texts, kept as received
  QStringList strength;   // the strengths in which the product exists
  std::optional<QString> brand;
  QStringList barcodes;  // the codes on its packs (GTINs) the business sees; empty when none

  static ProductData fromJson(const Json& json);
  // Every element must be a product object; one bad element fails the whole list.
  static QList<ProductData> formSidApi(const Json& array);
  // The same from the answer's text, converted while it is read (no tree of the whole answer).
  static QList<ProductData> listFromAnswer(const QByteArray& answer);

  // "Panadol, Calpol" from either ['Panadol', 'Calpol'] as text or the array of both texts.
  QString alternativeNamesText() const;
  // "250 MG, 500 MG" (see ::strengthsText).
  QString strengthsText() const;
};

using ProductList = QList<ProductData>;

// The shown form of a product's other names: brackets and quotes removed, trimmed; empty for none.
QString alternativeNamesText(const Json& alternativeNames);
// The shown form of a product's strengths: "10 MG, 20 MG", separated as its other names are ("10 MG 20 MG"
// leaves the reader to guess where one dose ends); empty for none.
QString strengthsText(const QStringList& strengths);
