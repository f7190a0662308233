#pragma once

#include <string>
#include <string_view>

#include "server/store/row_reader.h"
#include "server/store/stock_rows.h"
#include "server/store/typed_columns.h"

namespace selvarinex::server {

// Column lists and readers for queries answering products or stock lines. A stock query selects
// stockColumns(s) followed by productColumns(p) and reads them back with readStock, or binds them
// with stockFields for a long list.
std::string productColumns(std::string_view alias);
std::string stockColumns(std::string_view alias);

ProductRow readProduct(RowReader& reader);
StockRow readStock(RowReader& reader);  // the line, then its product

// The same fields in the same order, bound to a record for a list read through TypedColumns.
void productFields(TypedColumns& columns, ProductRow& row);
void stockFields(TypedColumns& columns, StockRow& row);

}  // namespace selvarinex::server
