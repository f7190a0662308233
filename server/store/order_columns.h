#pragma once

#include <string>

#include "server/store/row_reader.h"
#include "server/store/sale_rows.h"

namespace selvarinex::server {

// Column lists and readers shared by every query answering recorded orders, counter sales and trade
// orders alike: the order (aliased `o`) as SaleRow holds it, and a line (`d`) with the stock line
// (`s`) it draws on and that line's product (`p`).
std::string orderRecordColumns();
SaleRow readOrderRecord(RowReader& reader);

std::string orderLineColumns();
SaleLineRow readOrderLine(RowReader& reader);

}  // namespace selvarinex::server
