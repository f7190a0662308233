/*
 * Reads and writes the stock lines of one branch. linesOf and line share kSelectLines, which joins
 * each line to its product and hides lines with deleted_at set. Updates test for deletion too, so
 * one aimed at a removed line changes no row; only takeUnits and takeUnitsUpTo tell the caller
 * about that. Sales lower the quantity through those two, while save leaves it alone. Changes are
 * stamped with the acting user and the time given to the store.
 */
#include "server/store/stock_store.h"

#include <algorithm>
#include <stdexcept>

#include "server/common/text.h"
#include "server/store/name_order.h"
#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"
#include "server/store/typed_columns.h"

namespace selvarinex::server {

namespace {
// Values are bound by position, so business must stay ahead of branch; line appends its own
// condition and binds the id third.
const std::string kSelectLines = "SELECT " + stockColumns("s") + ", " + productColumns("p") +
                                 " FROM stock s JOIN products p ON p.id = s.product_id"
                                 " WHERE s.business_id = :business AND s.branch_id = :branch AND s.deleted_at IS NULL";
}  // namespace

std::vector<StockRow> StockStore::linesOf(Id businessId, Id branchId) {
  std::vector<StockRow> lines;
  StockRow line;
  TypedColumns columns(connection_, kSelectLines);
  stockFields(columns, line);
  columns.parameter(businessId);
  columns.parameter(branchId);
  // The same record receives each row. Moving it out leaves its strings unspecified, which does
  // not matter because the next row assigns every field again before this runs.
  columns.run([&] { lines.push_back(std::move(line)); });
  // The query has no ORDER BY; the order is made here, so it does not follow the engine's
  // collation.
  sortByName(lines, [](const StockRow& held) -> const std::string& { return held.product.name; });
  return lines;
}

// Uses the same conditions as kSelectLines without the product join, so a change to what counts as
// a present line belongs in both.
long long StockStore::countLines(Id businessId, Id branchId) {
  long long count = 0;
  connection_.sql() << "SELECT COUNT(*) FROM stock WHERE business_id = :business AND branch_id = :branch"
                       " AND deleted_at IS NULL",
      soci::use(businessId), soci::use(branchId), soci::into(count);
  return count;
}

std::optional<StockRow> StockStore::line(Id lineId, Id businessId, Id branchId) {
  soci::row row;
  connection_.sql() << kSelectLines + " AND s.id = :id", soci::use(businessId), soci::use(branchId),
      soci::use(lineId), soci::into(row);
  // The answer concerns the latest statement, so it must be asked before the session runs another.
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  return readStock(reader);
}

Id StockStore::add(Id businessId, Id branchId, const NewStockLine& line, Id addedBy) {
  // Each Nullable pairs a value with a SOCI indicator, so an empty optional is written as NULL.
  // They are named locals because soci::use keeps references to both parts until the statement
  // runs.
  Nullable<long long> alert(line.alertQuantity), desired(line.desiredQuantity), period(line.notificationPeriod),
      selling(line.sellingPriceCents), cost(line.costPriceCents), expiry(line.expiryMs);
  Nullable<std::string> strength(line.strength);
  Nullable<double> taxRate(line.taxRate);
  const int taxable = line.taxable ? 1 : 0;
  Id id = 0;
  // The use list must follow the order of VALUES. The adder and the time are bound twice, so a new
  // line starts with equal created and modified stamps. The promotion columns are not named and
  // take the table's defaults.
  connection_.sql() << "INSERT INTO stock (business_id, branch_id, product_id, quantity, alert_quantity,"
                       " desired_quantity, strength, notification_period, selling_price_cents, cost_price_cents,"
                       " is_taxable, tax_rate, expiry_date, created_by, created_at, modified_by, modified_at)"
                       " VALUES (:business, :branch, :product, :quantity, :alert, :desired, :strength, :period,"
                       " :selling, :cost, :taxable, :rate, :expiry, :by, :at, :mby, :mat) RETURNING id",
      soci::use(businessId), soci::use(branchId), soci::use(line.productId), soci::use(line.quantity),
      soci::use(alert.value, alert.indicator), soci::use(desired.value, desired.indicator),
      soci::use(strength.value, strength.indicator), soci::use(period.value, period.indicator),
      soci::use(selling.value, selling.indicator), soci::use(cost.value, cost.indicator), soci::use(taxable),
      soci::use(taxRate.value, taxRate.indicator), soci::use(expiry.value, expiry.indicator), soci::use(addedBy),
      soci::use(now_), soci::use(addedBy), soci::use(now_), soci::into(id);
  return id;
}

// Each column named here is overwritten, with NULL for an empty optional, so a partly filled line
// would wipe the rest. The link to the product is not written.
void StockStore::save(const StockRow& line, Id changedBy) {
  Nullable<long long> alert(line.alertQuantity), desired(line.desiredQuantity), period(line.notificationPeriod),
      selling(line.sellingPriceCents), cost(line.costPriceCents), promotionAmt(line.promotionAmtCents),
      expiry(line.expiryMs);
  Nullable<std::string> strength(line.strength);
  Nullable<double> taxRate(line.taxRate);
  const int taxable = line.taxable ? 1 : 0;
  const int promotion = line.promotion ? 1 : 0;
  connection_.sql() << "UPDATE stock SET alert_quantity = :alert, desired_quantity = :desired,"
                       " strength = :strength, notification_period = :period, selling_price_cents = :selling,"
                       " cost_price_cents = :cost, promotion = :promotion, promotion_amt_cents = :amt,"
                       " is_taxable = :taxable, tax_rate = :rate, expiry_date = :expiry, modified_by = :by,"
                       " modified_at = :at"
                       " WHERE id = :id AND business_id = :business AND branch_id = :branch AND deleted_at IS NULL",
      soci::use(alert.value, alert.indicator), soci::use(desired.value, desired.indicator),
      soci::use(strength.value, strength.indicator), soci::use(period.value, period.indicator),
      soci::use(selling.value, selling.indicator), soci::use(cost.value, cost.indicator), soci::use(promotion),
      soci::use(promotionAmt.value, promotionAmt.indicator), soci::use(taxable),
      soci::use(taxRate.value, taxRate.indicator), soci::use(expiry.value, expiry.indicator), soci::use(changedBy),
      soci::use(now_), soci::use(line.id), soci::use(line.businessId), soci::use(line.branchId);
}

void StockStore::setQuantity(const StockRow& line, Id changedBy) {
  connection_.sql() << "UPDATE stock SET quantity = :quantity, modified_by = :by, modified_at = :at"
                       " WHERE id = :id AND business_id = :business AND branch_id = :branch AND deleted_at IS NULL",
      soci::use(line.quantity), soci::use(changedBy), soci::use(now_), soci::use(line.id), soci::use(line.businessId),
      soci::use(line.branchId);
}

// Marks the line instead of deleting it, and the reads here then skip it. The deleted_at condition
// keeps a second removal from replacing the time and author of the first.
void StockStore::remove(Id lineId, Id businessId, Id branchId, Id removedBy) {
  connection_.sql() << "UPDATE stock SET deleted_at = :at, modified_by = :by, modified_at = :mat"
                       " WHERE id = :id AND business_id = :business AND branch_id = :branch AND deleted_at IS NULL",
      soci::use(now_), soci::use(removedBy), soci::use(now_), soci::use(lineId), soci::use(businessId),
      soci::use(branchId);
}

// With 5 units held, taking 3 leaves 2; taking 6 fails the quantity condition, changes nothing and
// gives false. False does not tell a short line from a missing one.
bool StockStore::takeUnits(Id lineId, Id businessId, Id branchId, long long quantity, Id soldBy) {
  soci::statement update =
      (connection_.sql().prepare << "UPDATE stock SET quantity = quantity - :take, modified_by = :by,"
                                    " modified_at = :at WHERE id = :id AND business_id = :business"
                                    " AND branch_id = :branch AND deleted_at IS NULL AND quantity >= :enough",
       soci::use(quantity), soci::use(soldBy), soci::use(now_), soci::use(lineId), soci::use(businessId),
       soci::use(branchId), soci::use(quantity));
  update.execute(true);
  return update.get_affected_rows() == 1;
}

std::optional<long long> StockStore::takeUnitsUpTo(Id lineId, Id businessId, Id branchId, long long quantity,
                                                   Id soldBy) {
  // Read, then take on condition that the count is still the one read. Under SQLite's write lock the
  // first try always holds; on PostgreSQL a sale committed in between fails the condition and the
  // loop reads again. Neither engine tells the count before an update, and the line may not go below
  // zero even inside the transaction.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    long long held = 0;
    connection_.sql() << "SELECT quantity FROM stock WHERE id = :id AND business_id = :business"
                         " AND branch_id = :branch AND deleted_at IS NULL",
        soci::use(lineId), soci::use(businessId), soci::use(branchId), soci::into(held);
    if (!connection_.sql().got_data()) return std::nullopt;
    // With 3 held and 5 asked for, taken is 3 and the answer is 2. A line at zero gives taken 0
    // and the whole quantity comes back. The clamp requires that quantity is not negative.
    const long long taken = std::clamp(held, 0LL, quantity);
    // Business and branch are not repeated here, as the read above has already tied the id to
    // both.
    soci::statement update =
        (connection_.sql().prepare << "UPDATE stock SET quantity = quantity - :take, modified_by = :by,"
                                      " modified_at = :at WHERE id = :id AND deleted_at IS NULL AND quantity = :held",
         soci::use(taken), soci::use(soldBy), soci::use(now_), soci::use(lineId), soci::use(held));
    update.execute(true);
    if (update.get_affected_rows() == 1) return quantity - taken;
  }
  // Each failed try changed no row, so there is nothing to undo here.
  throw std::runtime_error("a stock line kept changing while a sale took its units");
}

}  // namespace selvarinex::server
