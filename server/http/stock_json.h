#pragma once

#include <nlohmann/json.hpp>

#include "server/store/stock_rows.h"

namespace selvarinex::server {

// The catalogue and stock records as the application reads them: prices as numbers with a
// fraction (or null), expiry as epoch ms, strengths and alternative names as arrays of texts.
nlohmann::ordered_json productJson(const ProductRow& product);

// One stock line with its product; `branch` is the branch object to embed (built once per answer).
nlohmann::ordered_json stockJson(const StockRow& line, const nlohmann::ordered_json& branch);

}  // namespace selvarinex::server
