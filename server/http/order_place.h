#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/order_rows.h"

namespace selvarinex::server {

class OrderStockStore;

struct PlacedLine {
  Id productId = 0;
  long long quantity = 0;
  long long itemPriceCents = 0;
  long long totalPriceCents = 0;
};

// An order as the buying screen sends it, in cents.
struct PlaceRequest {
  Id supplierId = 0;
  long long paymentAmountCents = 0;
  std::string paymentMethod;
  std::string paymentRef;
  std::string deliveryDate;
  std::string deliveryPeriod;
  std::string deliveryType;
  std::vector<PlacedLine> lines;
};

// Reads the body: keys, kinds, the payment and delivery choices, a delivery date from the shop's
// today (`nowMs` in its zone) to 300 days ahead, at most 500 lines, each product once. 400 naming
// the fault otherwise.
PlaceRequest readPlaceRequest(const nlohmann::ordered_json& body, long long nowMs, int utcOffsetMinutes);

// Checks every line against the supplier's offer (held, enough units, today's price, its total) and
// the payment against the lines and their VAT; gives the lines to record.
std::vector<NewTradeLine> checkedAgainstOffers(const PlaceRequest& request, OrderStockStore& stock,
                                               const std::string& supplierName);

}  // namespace selvarinex::server
