#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http/json_stream.h"
#include "server/store/order_rows.h"
#include "server/store/sale_rows.h"

namespace selvarinex::server {

// A counter sale in the shape of the order records: "order_date" is the shop's local date-time
// without a zone, the payment method travels as "payment_type", and each line holds the stock line
// it was sold from (with its product) in "stocks". `branch` is the selling branch with its business.
nlohmann::ordered_json saleJson(const SaleRow& sale, const nlohmann::ordered_json& branch, int utcOffsetMinutes);

// What an order between businesses puts in the sale's shape: no discount, its delivery fields, both
// parties (their JSON, written once per answer) and, for the customer, the supplier's figures nulled.
struct TradeParts {
  const TradeOrderRow& order;
  std::string_view orderedBy;
  std::string_view orderedTo;
  bool supplierFiguresHidden = false;
};

// The same record written into a long answer, with the same bytes; `branch` is the branch's JSON.
void writeSale(JsonStream& out, const SaleRow& sale, std::string_view branch, int utcOffsetMinutes,
               const TradeParts* trade = nullptr);

// GET /pos: a page of the branch's sales.
std::string salesAnswer(const std::vector<SaleRow>& sales, const nlohmann::ordered_json& branch, int utcOffsetMinutes);

}  // namespace selvarinex::server
