/*
 * Builds the SELECT lists for products and stock lines and moves the answered columns into their
 * records. Matching is by position alone: the names in productColumns and stockColumns must run in
 * the same order as productFieldList and stockFieldList, with the audit columns after the record's
 * own. Swapping two columns of one type, such as alternative_names and strengths, would still
 * compile and run but fill the wrong fields.
 */
#include "server/store/stock_columns.h"

#include "server/store/column_list.h"

namespace selvarinex::server {

namespace {
// One field list per record, for RowReader (read now) and TypedColumns (bound for every row).
template <typename Columns>
void productFieldList(Columns& columns, ProductRow& row) {
  columns.integer(row.id);
  columns.text(row.name);
  columns.optionalText(row.brand);
  columns.text(row.alternativeNamesJson);
  columns.text(row.strengthsJson);
  columns.optionalText(row.packSize);
  auditFields(columns, row.audit);
}

template <typename Columns>
void stockFieldList(Columns& columns, StockRow& row) {
  columns.integer(row.id);
  columns.integer(row.businessId);
  columns.integer(row.branchId);
  columns.integer(row.quantity);
  columns.optionalInteger(row.alertQuantity);
  columns.optionalInteger(row.desiredQuantity);
  columns.optionalText(row.strength);
  columns.optionalInteger(row.notificationPeriod);
  columns.optionalInteger(row.sellingPriceCents);
  columns.optionalInteger(row.costPriceCents);
  columns.flag(row.promotion);
  columns.optionalInteger(row.promotionAmtCents);
  columns.flag(row.taxable);
  columns.optionalReal(row.taxRate);
  columns.optionalInteger(row.expiryMs);
  auditFields(columns, row.audit);
  // Reading a line therefore takes both column lists; a query that selects stockColumns alone has
  // too few columns for it.
  productFieldList(columns, row.product);
}
}  // namespace

std::string productColumns(std::string_view alias) {
  return prefixed(alias, {"id", "name", "brand", "alternative_names", "strengths", "pack_size"}) + ", " +
         auditColumns(alias);
}

std::string stockColumns(std::string_view alias) {
  return prefixed(alias, {"id", "business_id", "branch_id", "quantity", "alert_quantity", "desired_quantity",
                          "strength", "notification_period", "selling_price_cents", "cost_price_cents", "promotion",
                          "promotion_amt_cents", "is_taxable", "tax_rate", "expiry_date"}) +
         ", " + auditColumns(alias);
}

ProductRow readProduct(RowReader& reader) {
  ProductRow row;
  productFieldList(reader, row);
  return row;
}

StockRow readStock(RowReader& reader) {
  StockRow row;
  stockFieldList(reader, row);
  return row;
}

// This and stockFields bind the record instead of returning one, so it must stay alive and in
// place for as long as rows are read into it.
void productFields(TypedColumns& columns, ProductRow& row) { productFieldList(columns, row); }

void stockFields(TypedColumns& columns, StockRow& row) { stockFieldList(columns, row); }

}  // namespace selvarinex::server
