/*
 * Finds the stock lines that a sale or an order pushed below their alert quantity. Each public
 * method supplies a subquery that sums what was taken per stock line, and fallen joins it to the
 * current stock. The takes must already be applied to stock.
 */
#include "server/store/low_stock_store.h"

#include "server/store/row_reader.h"

namespace selvarinex::server {

std::vector<FallenStockLine> LowStockStore::fallenBySale(Id saleId) {
  // A late sale beyond stock took fewer units than it sold.
  return fallen("SELECT stock_id, SUM(quantity - shortfall) AS taken FROM order_details WHERE order_id = :order"
                " GROUP BY stock_id",
                saleId);
}

// Summing per stock line matters: two takes of 2 bring 11 down to 7, and with an alert at 10 only
// the total of 4 shows the crossing, as 7 + 2 is still below 10.
std::vector<FallenStockLine> LowStockStore::fallenByOrder(Id orderId) {
  return fallen("SELECT t.stock_id, SUM(t.quantity) AS taken FROM order_stock_takes t"
                " JOIN order_details d ON d.id = t.order_detail_id WHERE d.order_id = :order GROUP BY t.stock_id",
                orderId);
}

// The takes text becomes part of the SQL, so it must yield stock_id and taken and hold the one
// placeholder that orderId fills. With an alert at 10, a take of 3 leaving 8 is reported, since 8
// + 3 reaches 10; a further take of 2 leaving 6 is not.
std::vector<FallenStockLine> LowStockStore::fallen(const std::string& takes, Id orderId) {
  std::vector<FallenStockLine> lines;
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT s.id, s.business_id, p.name, b.name, s.quantity, s.alert_quantity"
                                    " FROM stock s JOIN (" +
                                        takes +
                                        ") t ON t.stock_id = s.id"
                                        " JOIN products p ON p.id = s.product_id JOIN branches b ON b.id = s.branch_id"
                                        " WHERE s.deleted_at IS NULL AND s.alert_quantity IS NOT NULL"
                                        " AND s.quantity < s.alert_quantity AND s.quantity + t.taken >= s.alert_quantity"
                                        " ORDER BY s.id",
       soci::use(orderId));
  for (const auto& row : rows) {
    RowReader reader(row);
    FallenStockLine line;
    line.stockId = reader.integer();
    line.businessId = reader.integer();
    line.productName = reader.text();
    line.branchName = reader.text();
    line.quantity = reader.integer();
    line.alertQuantity = reader.integer();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace selvarinex::server
