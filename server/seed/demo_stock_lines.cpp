/*
 * Supplies the common parts of seeding stock: reading the products, choosing them at random,
 * shaping prices and expiries, and writing the finished lines. A builder loads the products,
 * indexes them through shuffled positions, fills DemoStockLine values and hands the whole batch to
 * one bulk insert. The random helpers advance the caller's generator, so adding or reordering
 * calls changes the values drawn later.
 */
#include "server/seed/demo_stock_lines.h"
#include "server/common/clock.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <nlohmann/json.hpp>

#include "server/common/local_time.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

std::vector<CatalogueProduct> catalogueProducts(Connection& connection) {
  std::vector<CatalogueProduct> products;
  // The fixed id order matters because seeds pick products by position in this list.
  soci::rowset<soci::row> rows = (connection.sql().prepare << "SELECT id, strengths FROM products ORDER BY id");
  for (const auto& row : rows) {
    RowReader reader(row);
    CatalogueProduct product;
    product.id = reader.integer();
    // With exceptions turned off, malformed JSON yields a discarded value that is not an array, so
    // the product simply has no strengths.
    const auto strengths = nlohmann::json::parse(reader.text(), nullptr, false);
    if (strengths.is_array())
      for (const auto& strength : strengths)
        if (strength.is_string()) product.strengths.push_back(strength.get<std::string>());
    products.push_back(std::move(product));
  }
  return products;
}

std::vector<std::size_t> shuffledPositions(DemoRandom& random, std::size_t count) {
  std::vector<std::size_t> positions(count);
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  std::shuffle(positions.begin(), positions.end(), random.engine());
  return positions;
}

long long shopPriceCents(DemoRandom& random, double shillings) {
  // 12.4 shillings become 1200 cents, or 1250 one time in five; 3 shillings become 300, too little
  // for the extra fifty cents, and are raised to the 500 minimum.
  long long cents = std::llround(shillings) * 100;
  if (cents >= 1000 && random.chance(0.2)) cents += 50;
  return std::max<long long>(cents, 500);
}

long long demoExpiryMs(long long nowMs, long long days) {
  return localDayStartMs(nowMs + days * kDayMs, defaultTimeZone().utcOffsetMinutes);
}

BulkValue demoStrength(DemoRandom& random, const CatalogueProduct& product) {
  // Returning early also avoids a draw from the range 0 to -1, which is invalid.
  if (product.strengths.empty()) return std::string();
  return product.strengths[static_cast<std::size_t>(
      random.between(0, static_cast<long long>(product.strengths.size()) - 1))];
}

void insertStockLines(Connection& connection, const std::vector<DemoStockLine>& lines) {
  std::vector<BulkRow> rows;
  rows.reserve(lines.size());
  for (const auto& line : lines) {
    // The promotion and is_taxable flags follow from whether the value is null, so flag and value
    // cannot disagree.
    const bool promotion = !std::holds_alternative<std::nullptr_t>(line.promotionAmtCents);
    const bool taxable = !std::holds_alternative<std::nullptr_t>(line.taxRate);
    // Values go in the order of the column list below; creator and creation time are repeated for
    // the modified columns.
    rows.push_back(BulkRow{line.businessId, line.branchId, line.productId, line.quantity, line.alertQuantity,
                           line.desiredQuantity, line.strength, line.notificationPeriod, line.sellingPriceCents,
                           line.costPriceCents, promotion ? 1LL : 0LL, line.promotionAmtCents, taxable ? 1LL : 0LL,
                           line.taxRate, line.expiryMs, line.createdBy, line.createdAt, line.createdBy,
                           line.createdAt});
  }
  bulkInsert(connection, "stock",
             {"business_id", "branch_id", "product_id", "quantity", "alert_quantity", "desired_quantity", "strength",
              "notification_period", "selling_price_cents", "cost_price_cents", "promotion", "promotion_amt_cents",
              "is_taxable", "tax_rate", "expiry_date", "created_by", "created_at", "modified_by", "modified_at"},
             rows);
}

}  // namespace selvarinex::server
