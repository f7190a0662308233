#pragma once

#include <nlohmann/json.hpp>

#include "server/common/ids.h"
#include "server/store/stock_rows.h"
#include "server/store/stock_store.h"

namespace selvarinex::server {

// Reading the stock requests. Each refuses a wrong kind, an out-of-range value or an unknown key
// with HttpError 400 before anything is written. Dates without a zone are the shop's local time.

// One element of the array that adds stock.
NewStockLine readNewStockLine(const nlohmann::ordered_json& element, int utcOffsetMinutes);
// The branch an added line names ("branch": {"id": ...}); none when the element names none.
std::optional<Id> branchNamedBy(const nlohmann::ordered_json& element);

// An edit or a discount change: the keys present replace the line's values (null clears what may be
// empty). Refuses a discount larger than the selling price.
void applyStockChange(const nlohmann::ordered_json& body, StockRow& line, int utcOffsetMinutes);

}  // namespace selvarinex::server
