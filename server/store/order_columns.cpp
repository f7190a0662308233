/*
 * Builds the SELECT lists for an order and for its lines, and turns the resulting rows back into
 * structs. Values are read by position, so each list and its reader must follow the same columns
 * in the same order; a column added to one side alone shifts all that come after it.
 */
#include "server/store/order_columns.h"

#include "server/store/column_list.h"
#include "server/store/stock_columns.h"

namespace selvarinex::server {

namespace {
// The full name of the user a column names: the histories show who sold or changed an order.
std::string nameOfUserIn(const std::string& column) {
  // A scalar subquery rather than a join: an order whose user is null or gone still gives its row,
  // with a null name.
  return "(SELECT u.first_name || ' ' || u.last_name FROM users u WHERE u.id = " + column + ")";
}
}  // namespace

std::string orderRecordColumns() {
  return "o.id, o.order_type, o.order_status, o.order_date, o.payment_amount_cents, o.discount_cents,"
         " o.payment_status, o.payment_method, o.payment_ref, o.payment_date, " +
         nameOfUserIn("o.created_by") + ", " + nameOfUserIn("o.modified_by") +
         ", o.created_by, o.created_at, o.modified_by, o.modified_at";
}

SaleRow readOrderRecord(RowReader& reader) {
  SaleRow record;
  record.id = reader.integer();
  record.orderType = reader.text();
  record.orderStatus = reader.optionalText();
  record.orderDateMs = reader.integer();
  record.paymentAmountCents = reader.integer();
  record.discountCents = reader.integer();
  record.paymentStatus = reader.optionalText();
  record.paymentMethod = reader.optionalText();
  record.paymentRef = reader.optionalText();
  record.paymentDateMs = reader.optionalInteger();
  record.sellerName = reader.optionalText();
  record.modifierName = reader.optionalText();
  // Takes the four columns left: created_by, created_at, modified_by and modified_at.
  record.audit = readAudit(reader);
  return record;
}

std::string orderLineColumns() {
  return "d.id, d.quantity, d.item_price_cents, d.total_price_cents, d.status, d.created_by, d.created_at,"
         " d.modified_by, d.modified_at, " +
         stockColumns("s") + ", " + productColumns("p");
}

SaleLineRow readOrderLine(RowReader& reader) {
  SaleLineRow line;
  line.id = reader.integer();
  line.quantity = reader.integer();
  line.itemPriceCents = reader.integer();
  line.totalPriceCents = reader.integer();
  line.status = reader.optionalText();
  line.audit = readAudit(reader);
  // Reads the product's columns as well, which is why they must follow the stock's directly.
  line.stock = readStock(reader);
  return line;
}

}  // namespace selvarinex::server
