#pragma once

#include <optional>
#include <string>

#include "server/common/ids.h"
#include "server/store/account_rows.h"

namespace selvarinex::server {

// A catalogue product. Alternative names and strengths are JSON arrays of texts, kept as text.
struct ProductRow {
  Id id = 0;
  std::string name;
  std::optional<std::string> brand;
  std::string alternativeNamesJson = "[]";
  std::string strengthsJson = "[]";
  std::optional<std::string> packSize;
  Audit audit;
};

// One product held by one branch. Money in cents; expiry as epoch ms.
struct StockRow {
  Id id = 0;
  Id businessId = 0;
  Id branchId = 0;
  long long quantity = 0;
  std::optional<long long> alertQuantity;
  std::optional<long long> desiredQuantity;
  std::optional<std::string> strength;
  std::optional<long long> notificationPeriod;
  std::optional<long long> sellingPriceCents;
  std::optional<long long> costPriceCents;
  bool promotion = false;
  std::optional<long long> promotionAmtCents;
  bool taxable = false;
  std::optional<double> taxRate;
  std::optional<long long> expiryMs;
  Audit audit;
  ProductRow product;

  // What one unit sells for at the counter: the price less the discount while one is set.
  std::optional<long long> counterPriceCents() const {
    if (!sellingPriceCents) return std::nullopt;
    if (promotion && promotionAmtCents) return *sellingPriceCents - *promotionAmtCents;
    return sellingPriceCents;
  }
};

}  // namespace selvarinex::server
