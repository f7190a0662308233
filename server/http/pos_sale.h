#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/common/ids.h"

namespace selvarinex::server {

struct SaleRequestLine {
  std::optional<Id> productId;
  Id stockId = 0;
  long long quantity = 0;
  long long itemPriceCents = 0;
  long long totalPriceCents = 0;
};

// A checkout as the counter sends it, in cents.
struct SaleRequest {
  std::string paymentRef;
  std::string paymentStatus;
  std::string paymentMethod;
  long long discountCents = 0;
  long long paymentAmountCents = 0;
  std::vector<SaleRequestLine> lines;
};

// Reads the checkout body and checks that its sums agree: every line total is its price times its
// quantity, the discount is at most the subtotal and the payment is the subtotal less the discount.
// Anything else is an HttpError 400. Whether the stock allows the sale is checked afterwards.
SaleRequest readSaleRequest(const nlohmann::ordered_json& body);

}  // namespace selvarinex::server
