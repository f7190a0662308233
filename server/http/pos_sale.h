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

// A checkout as the counter sends it, in cents. A till that may send it late names it with its own
// id (`clientSaleId`) and the moment it was made (`soldAtMs`).
struct SaleRequest {
  std::optional<std::string> clientSaleId;
  std::optional<long long> soldAtMs;
  // The till already told its customer the sale was done (it could not reach the server then): the
  // goods have left, so the sale is recorded even beyond the stock. Only with a clientSaleId.
  bool soldOffline = false;
  std::string paymentRef;
  std::string paymentStatus;
  std::string paymentMethod;
  long long discountCents = 0;
  long long paymentAmountCents = 0;
  std::vector<SaleRequestLine> lines;
};

// Reads the checkout body: kinds, keys and the number of lines. Anything wrong is an HttpError 400.
// Each line is checked with its stock line afterwards (checkSaleLine), then the sums (checkSaleSums).
SaleRequest readSaleRequest(const nlohmann::ordered_json& body);

// One line's figures, refused with its product's name: a quantity from 1 to the highest allowed, a
// price and a total within the highest amount, and a total that is its price times its quantity.
void checkSaleLine(const SaleRequestLine& line, const std::string& productName);

// The sums of lines already checked: the discount is at most the subtotal (the sum of the line
// totals), and the payment, within the highest amount, is the subtotal less the discount.
void checkSaleSums(const SaleRequest& sale);

}  // namespace selvarinex::server
