/*
 * Selects stock lines and products by low quantity, expiry or a typed query. The alert lists and
 * their counts share the same predicates, so they agree for the same input. A search builds one
 * folded text per record and looks for a folded pattern in it; for stock lines, a query that is a
 * valid GTIN is first recoded to the form in which barcodes stand in that text.
 */
#include "configuration/src/data_models/stock_filters.h"

#include "platform/gtin.h"

#include <algorithm>
#include <functional>

namespace {
// Name and brand, case-folded, each after a line break (so the text is never empty, even for an empty
// name); null when there is neither.
QString searchText(const std::optional<QString>& name, const std::optional<QString>& brand) {
  if (!name && !brand) return {};
  // Name "Abc" with brand "Xy" gives "\nabc\nxy"; the break between them stops a query from
  // matching across the end of the name and the start of the brand.
  QString text(QLatin1Char('\n'));
  if (name) text += name->toCaseFolded();
  if (brand) text += QLatin1Char('\n') + brand->toCaseFolded();
  return text;
}

// std::invoke lets `keep` be a member function such as &StockData::isLow as well as a lambda.
template <typename List, typename Keep>
List keepIf(const List& list, Keep keep) {
  List kept;
  for (const auto& item : list)
    if (std::invoke(keep, item)) kept.push_back(item);
  return kept;
}

// A local time reads the zone database at every conversion; in UTC the same instant compares at once.
auto expiredAt(const QDateTime& now) {
  return [utc = now.toUTC()](const StockData& line) { return line.isExpiredAt(utc); };
}
}  // namespace

StockList lowStock(const StockList& lines) { return keepIf(lines, &StockData::isLow); }

StockList expiredStock(const StockList& lines, const QDateTime& now) { return keepIf(lines, expiredAt(now)); }

qsizetype countLowStock(const StockList& lines) { return std::ranges::count_if(lines, &StockData::isLow); }

qsizetype countExpiredStock(const StockList& lines, const QDateTime& now) {
  return std::ranges::count_if(lines, expiredAt(now));
}

QString stockSearchText(const StockData& line) {
  if (!line.product) return {};
  QString text = searchText(line.product->name, line.product->brand);
  // Both markers are added for every code, so a match cannot run from one barcode into the next. A
  // product with barcodes but no name or brand still gets a text to search.
  for (const QString& code : line.product->barcodes) text += barcodeSearchForm(code);
  return text;
}

QString barcodeSearchForm(const QString& code) {
  constexpr char16_t kMarker = 0xE00A, kZero = 0xE000;  // private use: never typed
  QString form{QChar(kMarker)};
  // Digit values 0 to 9 become 0xE000 to 0xE009, so no digit can equal the marker 0xE00A. Other
  // characters stay as they are.
  for (const QChar c : code) form += c.isDigit() ? QChar(char16_t(kZero + c.digitValue())) : c;
  return form + QChar(kMarker);
}

QString stockSearchPattern(const QString& query) {
  const QString code = query.trimmed();
  // Spaces around the query are dropped for the GTIN test alone; an ordinary query keeps them and
  // must match with them.
  if (platform::isValidGtin(code.toStdString())) return barcodeSearchForm(code);
  return query.toCaseFolded();
}

QString productSearchText(const ProductData& product) { return searchText(product.name, product.brand); }

bool searchTextHolds(QStringView text, const QStringMatcher& foldedQuery) {
  // The empty text is refused first, otherwise an empty query would also keep records that have
  // nothing to search.
  return !text.isEmpty() && (foldedQuery.pattern().isEmpty() || foldedQuery.indexIn(text) >= 0);
}

bool stockMatches(const StockData& line, const QString& query) {
  return searchTextHolds(stockSearchText(line), QStringMatcher(stockSearchPattern(query)));
}

bool productMatches(const ProductData& product, const QString& query) {
  // Product texts hold no barcodes, so a GTIN is not recoded here and is searched like any other
  // query.
  return searchTextHolds(productSearchText(product), QStringMatcher(query.toCaseFolded()));
}

StockList searchStock(const StockList& lines, const QString& query) {
  return keepIf(lines, [&](const StockData& line) { return stockMatches(line, query); });
}

ProductList searchProducts(const ProductList& products, const QString& query) {
  return keepIf(products, [&](const ProductData& product) { return productMatches(product, query); });
}
