#pragma once

#include <nlohmann/json.hpp>

#include "server/store/sale_rows.h"

namespace selvarinex::server {

// A counter sale in the shape of the order records: "order_date" is the shop's local date-time
// without a zone, the payment method travels as "payment_type", and each line holds the stock line
// it was sold from (with its product) in "stocks". `branch` is the selling branch with its business.
nlohmann::ordered_json saleJson(const SaleRow& sale, const nlohmann::ordered_json& branch, int utcOffsetMinutes);

}  // namespace selvarinex::server
