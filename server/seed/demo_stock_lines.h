#pragma once

#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/seed/demo_random.h"
#include "server/store/bulk_insert.h"

namespace selvarinex::server {

// Pieces shared by the seeds that stock the demo businesses.

struct CatalogueProduct {
  Id id = 0;
  std::vector<std::string> strengths;
};

std::vector<CatalogueProduct> catalogueProducts(Connection& connection);

// Positions 0..count-1 in random order: which products a branch stocks.
std::vector<std::size_t> shuffledPositions(DemoRandom& random, std::size_t count);

// A shilling price that looks like a shop's: whole shillings, sometimes fifty cents.
long long shopPriceCents(DemoRandom& random, double shillings);

// The shop-local midnight `days` days from now (negative: in the past), as stock expiries are kept.
long long demoExpiryMs(long long nowMs, long long days);

// One of the product's strengths, or an empty text for a product without any.
BulkValue demoStrength(DemoRandom& random, const CatalogueProduct& product);

// A row for insertStockLines; every business's stock is written through the same columns.
struct DemoStockLine {
  Id businessId = 0;
  Id branchId = 0;
  Id productId = 0;
  long long quantity = 0;
  long long alertQuantity = 0;
  long long desiredQuantity = 0;
  BulkValue strength;
  long long notificationPeriod = 0;
  BulkValue sellingPriceCents;
  long long costPriceCents = 0;
  BulkValue promotionAmtCents;  // null: no promotion
  BulkValue taxRate;            // null: not taxable
  long long expiryMs = 0;
  Id createdBy = 0;
  long long createdAt = 0;
};

void insertStockLines(Connection& connection, const std::vector<DemoStockLine>& lines);

}  // namespace selvarinex::server
