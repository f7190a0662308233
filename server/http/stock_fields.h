#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "server/common/ids.h"
#include "server/store/stock_rows.h"
#include "server/store/stock_store.h"

namespace selvarinex::server {

// Reading the stock requests. Each refuses a wrong kind, an out-of-range value or an unknown key
// with HttpError 400 before anything is written; a refused value is named with its product and the
// figure sent, so the shop can see what to correct. Dates without a zone are the shop's local time.

// The catalogue product an added line names ("product": {"id": ...}).
Id productNamedBy(const nlohmann::ordered_json& element);
// One element of the array that adds stock; `productName` names the line in refusals.
NewStockLine readNewStockLine(const nlohmann::ordered_json& element, const std::string& productName,
                              int utcOffsetMinutes);
// The branch an added line names ("branch": {"id": ...}); none when the element names none.
std::optional<Id> branchNamedBy(const nlohmann::ordered_json& element);

// An edit or a discount change: the keys present replace the line's values (null clears what may be
// empty); a quantity not sent stays as the sales left it. Refuses a discount larger than the selling
// price.
void applyStockChange(const nlohmann::ordered_json& body, StockRow& line, int utcOffsetMinutes);

}  // namespace selvarinex::server
