#include "server/store/stock_columns.h"

#include "server/store/column_list.h"

namespace selvarinex::server {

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
  row.id = reader.integer();
  row.name = reader.text();
  row.brand = reader.optionalText();
  row.alternativeNamesJson = reader.text();
  row.strengthsJson = reader.text();
  row.packSize = reader.optionalText();
  row.audit = readAudit(reader);
  return row;
}

StockRow readStock(RowReader& reader) {
  StockRow row;
  row.id = reader.integer();
  row.businessId = reader.integer();
  row.branchId = reader.integer();
  row.quantity = reader.integer();
  row.alertQuantity = reader.optionalInteger();
  row.desiredQuantity = reader.optionalInteger();
  row.strength = reader.optionalText();
  row.notificationPeriod = reader.optionalInteger();
  row.sellingPriceCents = reader.optionalInteger();
  row.costPriceCents = reader.optionalInteger();
  row.promotion = reader.flag();
  row.promotionAmtCents = reader.optionalInteger();
  row.taxable = reader.flag();
  row.taxRate = reader.optionalReal();
  row.expiryMs = reader.optionalInteger();
  row.audit = readAudit(reader);
  row.product = readProduct(reader);
  return row;
}

}  // namespace selvarinex::server
