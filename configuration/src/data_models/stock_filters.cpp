#include "configuration/src/data_models/stock_filters.h"

namespace {
bool holds(const std::optional<QString>& text, const QString& query) {
  return text && text->contains(query, Qt::CaseInsensitive);
}

template <typename List, typename Keep>
List keepIf(const List& list, Keep keep) {
  List kept;
  for (const auto& item : list)
    if (keep(item)) kept.push_back(item);
  return kept;
}
}  // namespace

StockList lowStock(const StockList& lines) {
  return keepIf(lines, [](const StockData& line) { return line.isLow(); });
}

StockList expiredStock(const StockList& lines, const QDateTime& now) {
  return keepIf(lines, [&](const StockData& line) { return line.isExpiredAt(now); });
}

bool stockMatches(const StockData& line, const QString& query) {
  return line.product && (holds(line.product->name, query) || holds(line.product->brand, query));
}

bool productMatches(const ProductData& product, const QString& query) {
  return holds(product.name, query) || holds(product.brand, query);
}

StockList searchStock(const StockList& lines, const QString& query) {
  return keepIf(lines, [&](const StockData& line) { return stockMatches(line, query); });
}

ProductList searchProducts(const ProductList& products, const QString& query) {
  return keepIf(products, [&](const ProductData& product) { return productMatches(product, query); });
}
