#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http/json_stream.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

// The catalogue and stock records as the application reads them: prices as numbers with a
// fraction (or null), expiry as epoch ms, strengths and alternative names as arrays of texts.
nlohmann::ordered_json productJson(const ProductRow& product);

// One stock line with its product; `branch` is the branch object to embed (built once per answer).
nlohmann::ordered_json stockJson(const StockRow& line, const nlohmann::ordered_json& branch);

// The same records written into a long answer, with the same bytes. `branch` is the branch object's
// JSON, written once per answer. A supplier's line shown to a customer has its stock levels and cost
// price nulled (`supplierFiguresHidden`).
void writeProduct(JsonStream& out, const ProductRow& product);
void writeStock(JsonStream& out, const StockRow& line, std::string_view branch, bool supplierFiguresHidden = false);
// Alternative names and strengths, stored as JSON texts, as arrays of texts.
void writeTextArray(JsonStream& out, const std::string& stored);

// GET /stock and GET /products/all.
std::string stockListAnswer(const std::vector<StockRow>& lines, const nlohmann::ordered_json& branch);
std::string catalogueAnswer(const std::vector<ProductRow>& products);

}  // namespace selvarinex::server
