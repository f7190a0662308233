/*
 * Writes orders between businesses and reads them back in two shapes. place() stores an order and
 * its lines; load() builds whole pages for answers with four queries that embed the same id
 * subselect: orders, their lines, then the businesses and branches they name. state() gives the
 * slimmer view a life-cycle step works from, and changeStatus() writes only if the order still has
 * the status the change starts from. No transaction is opened here, so a step that calls both
 * changeStatus() and setLine() needs one around them to take effect as a whole.
 */
#include "server/store/order_store.h"

#include <limits>
#include <regex>

#include "server/store/account_columns.h"
#include "server/store/column_list.h"
#include "server/store/order_columns.h"
#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"

namespace selvarinex::server {

namespace {
// Binds the same values once per place the id list appears in a query.
soci::rowset<soci::row> rowsOf(soci::session& sql, const std::string& query, const std::vector<long long>& values,
                               int times) {
  // soci::use keeps a reference to each element, so the vector must outlive the rowset; load()
  // holds it for the whole call.
  soci::details::prepare_temp_type prepared = (sql.prepare << query);
  // For values a, b and times = 2 the binds run a, b, a, b, matching the order in which the
  // placeholders appear.
  for (int i = 0; i < times; ++i)
    for (const auto& value : values) prepared, soci::use(value);
  return soci::rowset<soci::row>(prepared);
}

// The same list of ids a second time in one query, with placeholders of their own: the engines'
// bindings take each name once.
std::string again(const std::string& latestIds) {
  static const std::regex placeholder(":([a-z]+)");
  // ':before' becomes ':before_again'. The pattern takes lowercase letters only and matches after
  // any colon, so a placeholder with a digit or underscore would get the suffix in its middle, and
  // a cast such as '::bigint' would be altered too.
  return std::regex_replace(latestIds, placeholder, ":$1_again");
}

// `filter` must use the alias o2, and its binds come first, followed by `before` and `limit`. The
// newest ids are picked here and load() sorts them ascending: of orders 1 to 10, a limit of 3
// gives 8, 9, 10, and before = 8 then gives 5, 6, 7.
std::string pageIds(const std::string& filter) {
  return "SELECT o2.id FROM orders o2 WHERE o2.order_type = 'MOBILE' AND " + filter +
         " AND o2.id < :before ORDER BY o2.id DESC LIMIT :limit";
}
}  // namespace

Id OrderStore::place(const NewTradeOrder& order) {
  Nullable<std::string> address(order.deliveryAddress);
  Id orderId = 0;
  // Binds follow the placeholders by position, hence the repeats: businessId fills both
  // business_id and ordered_by, and now_ the order date and both audit times. The name of who
  // placed it goes to placed_by, the id to created_by and modified_by.
  connection_.sql() << "INSERT INTO orders (order_type, business_id, branch_id, ordered_by, ordered_to, order_status,"
                       " order_date, payment_amount_cents, payment_status, payment_method, payment_ref, placed_by,"
                       " delivery_date, delivery_period, delivery_type, delivery_address, created_by, created_at,"
                       " modified_by, modified_at)"
                       " VALUES ('MOBILE', :business, :branch, :by, :to, 'PENDING', :date, :amount, 'UNPAID', :method,"
                       " :ref, :placed, :ddate, :period, :dtype, :address, :cby, :at, :mby, :mat) RETURNING id",
      soci::use(order.businessId), soci::use(order.branchId), soci::use(order.businessId), soci::use(order.supplierId),
      soci::use(now_), soci::use(order.paymentAmountCents), soci::use(order.paymentMethod), soci::use(order.paymentRef),
      soci::use(order.placedByName), soci::use(order.deliveryDate), soci::use(order.deliveryPeriod),
      soci::use(order.deliveryType), soci::use(address.value, address.indicator), soci::use(order.placedBy),
      soci::use(now_), soci::use(order.placedBy), soci::use(now_), soci::into(orderId);
  for (const auto& line : order.lines) {
    // The quantity is written twice: setLine() may change `quantity` later, while ordered_quantity
    // keeps the original figure.
    connection_.sql() << "INSERT INTO order_details (order_id, stock_id, product_id, quantity, ordered_quantity,"
                         " item_price_cents, unit_tax_cents, total_price_cents, created_by, created_at, modified_by,"
                         " modified_at) VALUES (:order, :stock, :product, :quantity, :ordered, :item, :tax, :total,"
                         " :by, :at, :mby, :mat)",
        soci::use(orderId), soci::use(line.stockId), soci::use(line.productId), soci::use(line.quantity),
        soci::use(line.quantity), soci::use(line.itemPriceCents), soci::use(line.unitTaxCents),
        soci::use(line.totalPriceCents), soci::use(order.placedBy), soci::use(now_), soci::use(order.placedBy),
        soci::use(now_);
  }
  return orderId;
}

TradeOrderPage OrderStore::placedWith(Id supplierId, long long limit, std::optional<Id> before) {
  // With no `before`, the highest possible id stands in for it, so first and later pages share one
  // query.
  return load(pageIds("o2.ordered_to = :supplier"),
              {supplierId, before.value_or(std::numeric_limits<Id>::max()), limit});
}

TradeOrderPage OrderStore::placedBy(Id businessId, Id branchId, long long limit, std::optional<Id> before) {
  return load(pageIds("o2.ordered_by = :business AND o2.branch_id = :branch"),
              {businessId, branchId, before.value_or(std::numeric_limits<Id>::max()), limit});
}

TradeOrderPage OrderStore::one(Id orderId) {
  return load("SELECT o2.id FROM orders o2 WHERE o2.order_type = 'MOBILE' AND o2.id = :id", {orderId});
}

TradeOrderPage OrderStore::load(const std::string& latestIds, const std::vector<long long>& values) {
  TradeOrderPage page;
  std::map<Id, std::size_t> position;
  {
    soci::rowset<soci::row> rows = rowsOf(
        connection_.sql(),
        "SELECT " + orderRecordColumns() +
            ", o.branch_id, o.ordered_by, o.ordered_to, o.delivery_date, o.delivery_status, o.delivery_type,"
            " o.delivery_address"
            " FROM orders o WHERE o.id IN (" +
            latestIds + ") ORDER BY o.id",
        values, 1);
    for (const auto& row : rows) {
      RowReader reader(row);
      TradeOrderRow order;
      order.record = readOrderRecord(reader);
      order.branchId = reader.integer();
      order.orderedBy = reader.integer();
      order.orderedTo = reader.integer();
      order.deliveryDate = reader.optionalText();
      order.deliveryStatus = reader.optionalText();
      order.deliveryType = reader.optionalText();
      order.deliveryAddress = reader.optionalText();
      // Noted before the push, while size() is still the slot this order will get and its id has
      // not been moved from.
      position[order.record.id] = page.orders.size();
      page.orders.push_back(std::move(order));
    }
  }
  if (page.orders.empty()) return page;

  {
    // Inner joins: an order line appears only if its stock row and that row's product exist. There
    // is no filter on deleted_at, so lines drawn from stock deleted since still show.
    soci::rowset<soci::row> rows =
        rowsOf(connection_.sql(),
               "SELECT d.order_id, " + orderLineColumns() +
                   " FROM order_details d JOIN stock s ON s.id = d.stock_id JOIN products p ON p.id = s.product_id"
                   " WHERE d.order_id IN (" +
                   latestIds + ") ORDER BY d.order_id, d.id",
               values, 1);
    for (const auto& row : rows) {
      RowReader reader(row);
      const Id orderId = reader.integer();
      SaleLineRow line = readOrderLine(reader);
      const auto found = position.find(orderId);
      // This query evaluates the id list afresh, so it may meet a line of an order the first query
      // did not return; such a line is dropped.
      if (found != position.end()) page.orders[found->second].record.lines.push_back(std::move(line));
    }
  }
  {
    // The id list stands twice in this query, hence again() for the second copy and the values
    // bound twice. The OR over one table gives a business once, however many orders name it.
    soci::rowset<soci::row> rows =
        rowsOf(connection_.sql(),
               "SELECT " + businessColumns("b") +
                   " FROM businesses b WHERE b.id IN (SELECT o.ordered_by FROM orders o WHERE o.id IN (" + latestIds +
                   ")) OR b.id IN (SELECT o.ordered_to FROM orders o WHERE o.id IN (" + again(latestIds) + "))",
               values, 2);
    for (const auto& row : rows) {
      RowReader reader(row);
      BusinessRow business = readBusiness(reader);
      page.businesses.emplace(business.id, std::move(business));
    }
  }
  {
    soci::rowset<soci::row> rows = rowsOf(connection_.sql(),
                                          "SELECT " + branchColumns("r") +
                                              " FROM branches r WHERE r.id IN (SELECT o.branch_id FROM orders o"
                                              " WHERE o.id IN (" +
                                              latestIds + "))",
                                          values, 1);
    for (const auto& row : rows) {
      RowReader reader(row);
      BranchRow branch = readBranch(reader);
      page.branches.emplace(branch.id, std::move(branch));
    }
  }
  return page;
}

std::optional<TradeOrderState> OrderStore::state(Id orderId) {
  TradeOrderState state;
  {
    soci::row row;
    connection_.sql() << "SELECT id, branch_id, ordered_by, ordered_to, order_status, delivery_status FROM orders"
                         " WHERE id = :id AND order_type = 'MOBILE'",
        soci::use(orderId), soci::into(row);
    // Asked straight after the query, since got_data() speaks of the session's latest statement.
    // An order of another type answers none, as an unknown id does.
    if (!connection_.sql().got_data()) return std::nullopt;
    RowReader reader(row);
    state.id = reader.integer();
    state.branchId = reader.integer();
    state.orderedBy = reader.integer();
    state.orderedTo = reader.integer();
    state.status = reader.optionalText().value_or("");
    state.deliveryStatus = reader.optionalText();
  }
  // Product names come through d.product_id here, not through the stock line as in load(). A line
  // without an ordered_quantity counts its present quantity as ordered.
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT d.id, d.product_id, p.name, d.quantity,"
                                    " COALESCE(d.ordered_quantity, d.quantity), d.item_price_cents, d.unit_tax_cents,"
                                    " d.status FROM order_details d JOIN products p ON p.id = d.product_id"
                                    " WHERE d.order_id = :id ORDER BY d.id",
       soci::use(orderId));
  for (const auto& row : rows) {
    RowReader reader(row);
    TradeLineState line;
    line.id = reader.integer();
    line.productId = reader.integer();
    line.productName = reader.text();
    line.quantity = reader.integer();
    line.orderedQuantity = reader.integer();
    line.itemPriceCents = reader.integer();
    line.unitTaxCents = reader.integer();
    line.status = reader.optionalText();
    state.lines.push_back(std::move(line));
  }
  return state;
}

bool OrderStore::changeStatus(Id orderId, const TradeStatusChange& change, Id changedBy) {
  Nullable<std::string> deliveryFrom(change.deliveryStatusFrom), delivery(change.deliveryStatus);
  Nullable<long long> amount(change.paymentAmountCents), deliveredAt(change.deliveredAt);
  // A comparison with a null `:deliveryfrom` is never true, so without this switch a change that
  // names no starting delivery status would match no order.
  const int anyDelivery = change.deliveryStatusFrom ? 0 : 1;
  // Check and write are one statement, so when `to` differs from `from` only the first of two
  // competing requests finds the row. COALESCE keeps the stored value where a field is not given,
  // which also means no field can be reset to null here.
  soci::statement update =
      (connection_.sql().prepare
           << "UPDATE orders SET order_status = :to, delivery_status = COALESCE(:delivery, delivery_status),"
              " payment_amount_cents = COALESCE(:amount, payment_amount_cents),"
              " delivered_at = COALESCE(:delivered, delivered_at), modified_by = :by, modified_at = :at"
              " WHERE id = :id AND order_type = 'MOBILE' AND order_status = :from"
              " AND (:any = 1 OR delivery_status = :deliveryfrom)",
       soci::use(change.to), soci::use(delivery.value, delivery.indicator), soci::use(amount.value, amount.indicator),
       soci::use(deliveredAt.value, deliveredAt.indicator), soci::use(changedBy), soci::use(now_), soci::use(orderId),
       soci::use(change.from), soci::use(anyDelivery), soci::use(deliveryFrom.value, deliveryFrom.indicator));
  update.execute(true);
  return update.get_affected_rows() == 1;
}

// Finds the line by id alone and does not look at the order's status, so it belongs with a
// changeStatus() that returned true. ordered_quantity is left as it was.
void OrderStore::setLine(Id lineId, long long quantity, long long totalPriceCents, const std::string& status,
                         Id changedBy) {
  connection_.sql() << "UPDATE order_details SET quantity = :quantity, total_price_cents = :total, status = :status,"
                       " modified_by = :by, modified_at = :at WHERE id = :id",
      soci::use(quantity), soci::use(totalPriceCents), soci::use(status), soci::use(changedBy), soci::use(now_),
      soci::use(lineId);
}

}  // namespace selvarinex::server
