#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http/json_stream.h"
#include "server/store/barcode_store.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

// The catalogue and stock records as the application reads them: prices as numbers with a
// fraction (or null), expiry as epoch ms, strengths and alternative names as arrays of texts.
nlohmann::ordered_json productJson(const ProductRow& product);

// Adds the product's codes as its last key, "barcodes": an array of texts (empty when it has none).
void putBarcodes(nlohmann::ordered_json& product, const ProductBarcodes& barcodes);

// One stock line with its product; `branch` is the branch object to embed (built once per answer).
nlohmann::ordered_json stockJson(const StockRow& line, const nlohmann::ordered_json& branch);

// The same records written into a long answer, with the same bytes. `branch` is the branch object's
// JSON, written once per answer. A supplier's line shown to a customer has its stock levels and cost
// price nulled (`supplierFiguresHidden`). With `barcodes`, the product ends with its codes as
// putBarcodes adds them.
void writeProduct(JsonStream& out, const ProductRow& product, const ProductBarcodes* barcodes = nullptr);
void writeStock(JsonStream& out, const StockRow& line, std::string_view branch, bool supplierFiguresHidden = false,
                const ProductBarcodes* barcodes = nullptr);
// Alternative names and strengths, stored as JSON texts, as arrays of texts.
void writeTextArray(JsonStream& out, const std::string& stored);

// GET /stock and GET /products/all, each product with the codes the asking business sees.
std::string stockListAnswer(const std::vector<StockRow>& lines, const nlohmann::ordered_json& branch,
                            const ProductBarcodes& barcodes);
std::string catalogueAnswer(const std::vector<ProductRow>& products, const ProductBarcodes& barcodes);

}  // namespace selvarinex::server
