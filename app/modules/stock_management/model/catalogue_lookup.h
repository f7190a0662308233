#pragma once
// Finding catalogue products by the name a person typed: the product's name, one of its other names or
// its brand (a pharmacist says "Panadol" for paracetamol by that brand), compared without case, with
// blanks trimmed and runs of blanks made one. For a name that matches nothing, the closest catalogue
// name within two typing slips is offered instead. Used from one thread at a time (the spelling index
// behind the suggestions is built at the first name that matches nothing).

#include "configuration/src/data_models/all_products.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class CatalogueLookup {
 public:
  explicit CatalogueLookup(ProductList products);

  const ProductList& products() const { return products_; }
  // The products (indexes into products()) called that, in three groups: those whose own name it is,
  // those sold under it as their brand, and those that carry it as another name; each product once,
  // in the first group that has it, in catalogue order.
  struct Named {
    QList<int> ownName, brand, otherName;
    bool isEmpty() const { return ownName.isEmpty() && brand.isEmpty() && otherName.isEmpty(); }
    QList<int> all() const { return ownName + brand + otherName; }
    // The closest group that has any.
    QList<int> closest() const { return !ownName.isEmpty() ? ownName : !brand.isEmpty() ? brand : otherName; }
  };
  Named named(const QString& name) const;
  // The catalogue name (as the catalogue writes it) closest to `name`, when one is at most two edits
  // away; none otherwise.
  std::optional<QString> closestName(const QString& name) const;

  // The form names are compared in.
  static QString folded(const QString& name);
  // A product's other names, one text each, from either the array of texts or the bracketed text.
  static QStringList alternativeNames(const ProductData& product);

 private:
  void buildSpellingIndex() const;

  ProductList products_;
  QHash<QString, QList<int>> byOwnName_;
  QHash<QString, QList<int>> byOtherName_;
  QHash<QString, QList<int>> byBrand_;
  QStringList names_;       // every distinct folded name
  QStringList shownNames_;  // the same names as the catalogue writes them
  // (hash of a name, or of the name with one character left out; index into names_), sorted.
  mutable std::vector<quint64> spellings_;
};
