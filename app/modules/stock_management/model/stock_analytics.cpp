/*
 * Turns stock lines into the nested maps that the analytics events carry. Added lines are matched
 * with the catalogue by id, while sold lines already hold their product's details.
 */
#include "app/modules/stock_management/model/stock_analytics.h"

#include <QHash>
#include <QVariantList>

QVariantMap addedStockProperties(const StockList& lines, const ProductList& catalogue) {
  QHash<qint64, const ProductData*> byId;
  for (const ProductData& product : catalogue)
    if (product.id) byId.insert(*product.id, &product);
  QVariantList products;
  for (const StockData& line : lines) {
    // A line without an id gets null, just as an id the catalogue lacks does, so one test skips
    // both.
    const ProductData* product = line.id ? byId.value(*line.id) : nullptr;
    if (!product) continue;
    products << QVariantMap{{QStringLiteral("name"), product->name.value_or(QString())},
                            {QStringLiteral("brand"), product->brand.value_or(QString())}};
  }
  return {{QStringLiteral("products"), products}};
}

QVariantMap saleProperties(const StockList& cart) {
  QVariantList products;
  for (const StockData& line : cart) {
    const auto& product = line.product;
    // A line without a product, or one without a pack size, sends an empty text.
    products << QVariantMap{{QStringLiteral("name"), line.productName()},
                            {QStringLiteral("brand"), line.productBrand()},
                            {QStringLiteral("pack_size"), product ? product->packSize.value_or(QString()) : QString()}};
  }
  return {{QStringLiteral("products"), products}};
}
