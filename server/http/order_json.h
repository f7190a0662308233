#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "server/store/account_rows.h"
#include "server/store/order_rows.h"

namespace selvarinex::server {

// A business as a party of an order: the business record without its time zone.
nlohmann::ordered_json partyJson(const BusinessRow& business);

// Which side of an order an answer goes to.
enum class OrderSide { Customer, Supplier };

// An order between businesses in the shape of the order records, as `viewer` may see it: the
// ordering branch with its business, both parties, "order_date" in the ordering business's zone,
// each line with the supplier's stock line it draws on. The customer does not see the supplier's
// cost price or stock levels on that line.
nlohmann::ordered_json orderJson(const TradeOrderRow& order, const TradeOrderPage& page, OrderSide viewer);

// A page of orders as a list answer, each record with the bytes orderJson gives; each branch and
// party is written once.
std::string orderListAnswer(const TradeOrderPage& page, OrderSide viewer);

}  // namespace selvarinex::server
