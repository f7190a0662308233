#pragma once
// The selections the stock screens make from a list: alerts and searches. Kept beside the records so
// the screens and the services agree on them.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QDateTime>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

// Lines whose quantity is below their alert quantity, in list order.
StockList lowStock(const StockList& lines);
// Lines that expired before `now`, in list order.
StockList expiredStock(const StockList& lines, const QDateTime& now);
// How many lines those two would give, without copying any.
qsizetype countLowStock(const StockList& lines);
qsizetype countExpiredStock(const StockList& lines, const QDateTime& now);

// Lines whose product name or brand contains `query`, ignoring case, in list order. A line without a
// product never matches; an empty query matches every line whose product has a name or a brand. A
// query that is a whole valid GTIN (typed, pasted or scanned) finds the lines whose product carries
// exactly that code instead.
StockList searchStock(const StockList& lines, const QString& query);
// Products whose name contains `query` ignoring case, or failing that whose brand does, in list order.
ProductList searchProducts(const ProductList& products, const QString& query);

// Whether one line or product is kept by the searches above.
bool stockMatches(const StockData& line, const QString& query);
bool productMatches(const ProductData& product, const QString& query);

// What those searches look in: the product's name and brand, case-folded, each after a line break (a
// typed query holds none); null when there is neither. A long list keeps these to search it quickly.
// A stock line's text also holds its product's barcodes in barcodeSearchForm.
QString stockSearchText(const StockData& line);
// What stockSearchText is searched for: the case-folded query, or a whole GTIN in barcodeSearchForm.
QString stockSearchPattern(const QString& query);
// A code as the search texts hold it: each digit as a character no keyboard types, between markers,
// so that only the whole code finds it ("600" must not find every product whose code starts so).
QString barcodeSearchForm(const QString& code);
QString productSearchText(const ProductData& product);
// Whether a search text holds the query (an empty text stands for none); `foldedQuery` is the query
// after toCaseFolded().
bool searchTextHolds(QStringView text, const QStringMatcher& foldedQuery);
