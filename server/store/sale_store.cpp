#include "server/store/sale_store.h"
#include "server/common/clock.h"

#include <limits>
#include <map>

#include "server/common/saturating.h"
#include "server/store/column_list.h"
#include "server/store/order_columns.h"
#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"

namespace selvarinex::server {

namespace {
// A plain SUM of cents fails once the total leaves 64 bits: SQLite raises "integer overflow", and
// PostgreSQL's numeric sum no longer casts to BIGINT. Stored figures may be anything (older versions,
// other programs), so the sum is taken in two parts that stay small on both engines, the billions
// and the rest (both engines truncate toward zero), and put together here without overflow.
constexpr long long kSumSplit = 1'000'000'000;
std::string splitSum(const std::string& column) {
  const std::string split = std::to_string(kSumSplit);
  return "CAST(COALESCE(SUM(" + column + " / " + split + "), 0) AS BIGINT), CAST(COALESCE(SUM(" + column + " % " +
         split + "), 0) AS BIGINT)";
}
long long joinedSum(RowReader& reader) {
  const long long billions = reader.integer();
  const long long rest = reader.integer();
  return saturated(static_cast<__int128>(billions) * kSumSplit + rest);
}

// What a branch took money for, as (taken_at, amount): its counter sales, dated by the sale, then the
// trade orders its business supplied, dated by delivery. The supplier is bound NULL when those do
// not count, which leaves that part empty. Each part has its own bounds so it keeps its index.
std::string takings(bool bounded) {
  return std::string("SELECT order_date AS taken_at, payment_amount_cents AS amount FROM orders"
                     " WHERE business_id = :business AND branch_id = :branch AND order_type = 'POS'") +
         (bounded ? " AND order_date >= :from AND order_date < :to" : "") +
         " UNION ALL SELECT delivered_at, payment_amount_cents FROM orders WHERE ordered_to = :supplier"
         " AND order_status = 'DELIVERED' AND delivered_at IS NOT NULL" +
         (bounded ? " AND delivered_at >= :from2 AND delivered_at < :to2" : "");
}
}  // namespace

std::optional<Id> SaleStore::open(const NewSale& sale) {
  const long long soldAt = sale.soldAtMs.value_or(now_);
  Nullable<std::string> clientSaleId(sale.clientSaleId), digest(sale.requestDigest);
  Id orderId = 0;
  connection_.sql() << "INSERT INTO orders (order_type, business_id, branch_id, order_status, order_date,"
                       " payment_amount_cents, discount_cents, payment_status, payment_method, payment_ref,"
                       " payment_date, placed_by, client_sale_id, client_request_digest, created_by, created_at,"
                       " modified_by, modified_at)"
                       " VALUES ('POS', :business, :branch, 'DELIVERED', :date, :amount, :discount, :status,"
                       " :method, :ref, :paid, :placed, :client, :digest, :by, :at, :mby, :mat)"
                       " ON CONFLICT (business_id, client_sale_id) DO NOTHING RETURNING id",
      soci::use(sale.businessId), soci::use(sale.branchId), soci::use(soldAt), soci::use(sale.paymentAmountCents),
      soci::use(sale.discountCents), soci::use(sale.paymentStatus), soci::use(sale.paymentMethod),
      soci::use(sale.paymentRef), soci::use(soldAt), soci::use(sale.placedBy),
      soci::use(clientSaleId.value, clientSaleId.indicator), soci::use(digest.value, digest.indicator),
      soci::use(sale.soldBy), soci::use(now_), soci::use(sale.soldBy), soci::use(now_), soci::into(orderId);
  if (!connection_.sql().got_data()) return std::nullopt;
  return orderId;
}

void SaleStore::addLines(Id saleId, const NewSale& sale) {
  for (const auto& line : sale.lines) {
    connection_.sql() << "INSERT INTO order_details (order_id, stock_id, product_id, quantity, item_price_cents,"
                         " total_price_cents, shortfall, created_by, created_at, modified_by, modified_at)"
                         " VALUES (:order, :stock, :product, :quantity, :item, :total, :short, :by, :at, :mby, :mat)",
        soci::use(saleId), soci::use(line.stockId), soci::use(line.productId), soci::use(line.quantity),
        soci::use(line.itemPriceCents), soci::use(line.totalPriceCents), soci::use(line.shortfall),
        soci::use(sale.soldBy), soci::use(now_), soci::use(sale.soldBy), soci::use(now_);
  }
}

std::optional<TillSale> SaleStore::tillSale(Id businessId, const std::string& clientSaleId) {
  soci::row row;
  connection_.sql() << "SELECT id, client_request_digest FROM orders WHERE business_id = :business"
                       " AND client_sale_id = :client",
      soci::use(businessId), soci::use(clientSaleId), soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  TillSale sale;
  sale.saleId = reader.integer();
  sale.requestDigest = reader.optionalText().value_or("");
  return sale;
}

std::vector<SaleShortfall> SaleStore::shortfalls(Id saleId) {
  std::vector<SaleShortfall> found;
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT s.business_id, p.name, b.name, CAST(SUM(d.shortfall) AS BIGINT) FROM order_details d"
                                    " JOIN stock s ON s.id = d.stock_id JOIN products p ON p.id = s.product_id"
                                    " JOIN branches b ON b.id = s.branch_id WHERE d.order_id = :sale"
                                    " AND d.shortfall > 0 GROUP BY s.id, s.business_id, p.name, b.name ORDER BY s.id",
       soci::use(saleId));
  for (const auto& row : rows) {
    RowReader reader(row);
    SaleShortfall line;
    line.businessId = reader.integer();
    line.productName = reader.text();
    line.branchName = reader.text();
    line.units = reader.integer();
    found.push_back(std::move(line));
  }
  return found;
}

std::vector<SaleRow> SaleStore::latest(Id businessId, Id branchId, long long limit, std::optional<Id> before) {
  // Sales are ordered by (order_date, id); a page ends just before the cursor sale in that order.
  // The bound is written so the date part is a plain range on the branch's date index.
  long long untilDate = std::numeric_limits<long long>::max();
  Id untilId = std::numeric_limits<Id>::max();
  if (before) {
    soci::row row;
    connection_.sql() << "SELECT order_date FROM orders WHERE id = :id AND business_id = :business"
                         " AND branch_id = :branch AND order_type = 'POS'",
        soci::use(*before), soci::use(businessId), soci::use(branchId), soci::into(row);
    if (!connection_.sql().got_data()) return {};  // not a sale of this branch: nothing before it
    RowReader reader(row);
    untilDate = reader.integer();
    untilId = *before;
  }
  const std::string latestIds =
      "SELECT o2.id FROM orders o2 WHERE o2.business_id = :business AND o2.branch_id = :branch"
      " AND o2.order_type = 'POS' AND o2.order_date <= :until AND (o2.order_date < :until2 OR o2.id < :untilid)"
      " ORDER BY o2.order_date DESC, o2.id DESC LIMIT :limit";

  std::vector<SaleRow> sales;
  std::map<Id, std::size_t> position;
  {
    soci::rowset<soci::row> rows =
        (connection_.sql().prepare
             << "SELECT " + orderRecordColumns() + " FROM orders o WHERE o.id IN (" +
                    latestIds + ") ORDER BY o.order_date, o.id",
         soci::use(businessId), soci::use(branchId), soci::use(untilDate), soci::use(untilDate), soci::use(untilId), soci::use(limit));
    for (const auto& row : rows) {
      RowReader reader(row);
      SaleRow sale = readOrderRecord(reader);
      position[sale.id] = sales.size();
      sales.push_back(std::move(sale));
    }
  }
  if (sales.empty()) return sales;

  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT d.order_id, " + orderLineColumns() +
                                        " FROM order_details d JOIN stock s ON s.id = d.stock_id"
                                        " JOIN products p ON p.id = s.product_id"
                                        " WHERE d.order_id IN (" +
                                        latestIds + ") ORDER BY d.order_id, d.id",
       soci::use(businessId), soci::use(branchId), soci::use(untilDate), soci::use(untilDate), soci::use(untilId), soci::use(limit));
  for (const auto& row : rows) {
    RowReader reader(row);
    const Id orderId = reader.integer();
    SaleLineRow line = readOrderLine(reader);
    const auto found = position.find(orderId);
    if (found != position.end()) sales[found->second].lines.push_back(std::move(line));
  }
  return sales;
}

std::vector<DaySales> SaleStore::byDay(Id businessId, Id branchId, long long fromMs, long long toMs,
                                       int utcOffsetMinutes, bool withSupplied) {
  // Shifting by the offset before dividing gives the shop's day; the range keeps the values
  // positive, so integer division is the floor on both engines.
  const long long offsetMs = utcOffsetMinutes * 60'000LL;
  soci::indicator supplied = withSupplied ? soci::i_ok : soci::i_null;
  std::vector<DaySales> days;
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT (taken_at + :offset) / :day, " + splitSum("amount") +
                                        ", COUNT(*) FROM (" + takings(true) + ") takings GROUP BY 1 ORDER BY 1",
       soci::use(offsetMs), soci::use(kDayMs), soci::use(businessId), soci::use(branchId), soci::use(fromMs),
       soci::use(toMs), soci::use(businessId, supplied), soci::use(fromMs), soci::use(toMs));
  for (const auto& row : rows) {
    RowReader reader(row);
    DaySales day;
    day.day = reader.integer();
    day.cents = joinedSum(reader);
    day.count = reader.integer();
    days.push_back(day);
  }
  return days;
}

SalesTotal SaleStore::allTime(Id businessId, Id branchId, bool withSupplied) {
  soci::indicator supplied = withSupplied ? soci::i_ok : soci::i_null;
  soci::row row;
  connection_.sql() << "SELECT " + splitSum("amount") + ", COUNT(*) FROM (" + takings(false) + ") takings",
      soci::use(businessId), soci::use(branchId), soci::use(businessId, supplied), soci::into(row);
  RowReader reader(row);
  SalesTotal total;
  total.cents = joinedSum(reader);
  total.count = reader.integer();
  return total;
}

}  // namespace selvarinex::server
