/*
 * Keeps the life of a bid order in SQL: a branch asks for items, distributors bid on them, one bid
 * per item is accepted and the order closes. The order pages differ only in the id subquery they
 * hand to load, which fetches orders, items and bids in three queries and joins them in memory;
 * bid pages go through loadBids in a single query. Rows are read by position, so each column list
 * must stay in step with its read function. holdOpenItem, claimItem and close put their condition
 * inside the UPDATE and report whether it held, so callers must look at the result.
 */
#include "server/store/bid_store.h"

#include <limits>
#include <map>
#include <set>

#include "server/store/account_columns.h"
#include "server/store/bulk_insert.h"
#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"

namespace selvarinex::server {

namespace {
// Binds `values` in order to the placeholders of `query`.
soci::rowset<soci::row> rowsWith(soci::session& sql, const std::string& query, const std::vector<long long>& values) {
  // Holds the statement while it is being built, so that a number of values known only at run time
  // can be attached one by one.
  soci::details::prepare_temp_type prepared = (sql.prepare << query);
  // soci::use refers to the element itself, not to a copy, so `values` must stay alive until the
  // query has run. Position decides which placeholder gets which value; the names in the SQL do
  // not.
  for (const auto& value : values) prepared, soci::use(value);
  return soci::rowset<soci::row>(prepared);
}

// The bookkeeping columns with the users named: the records carry names, not user ids.
std::string namedAuditColumns(const std::string& alias) {
  // A subquery rather than a join, so a row whose user is NULL or gone is still returned, with a
  // NULL name. It also lets one query name the users of two tables, as loadBids does for bd and i,
  // without further aliases.
  const auto nameOf = [](const std::string& column) {
    return "(SELECT u.first_name || ' ' || u.last_name FROM users u WHERE u.id = " + column + ")";
  };
  return nameOf(alias + ".created_by") + ", " + alias + ".created_at, " + nameOf(alias + ".modified_by") + ", " +
         alias + ".modified_at";
}

// Takes the four columns in the order namedAuditColumns writes them; change the two together.
NamedAudit readNamedAudit(RowReader& reader) {
  NamedAudit audit;
  audit.createdBy = reader.optionalText();
  audit.createdAt = reader.integer();
  audit.modifiedBy = reader.optionalText();
  audit.modifiedAt = reader.integer();
  return audit;
}

BidRow readBid(RowReader& reader) {
  BidRow bid;
  bid.id = reader.integer();
  bid.itemId = reader.integer();
  bid.distributorId = reader.integer();
  bid.amountCents = reader.integer();
  bid.accepted = reader.flag();
  bid.audit = readNamedAudit(reader);
  return bid;
}
// Ends in a comma because namedAuditColumns must follow directly, as readBid expects.
const std::string kBidColumns = "bd.id, bd.bid_item_id, bd.business_id, bd.amount_cents, bd.accepted, ";

// Expects kItemColumns, then the audit columns, then productColumns. The item's bids stay empty
// here; load fills them in later.
BidItemRow readItem(RowReader& reader) {
  BidItemRow item;
  item.id = reader.integer();
  item.bidOrderId = reader.integer();
  item.quantity = reader.integer();
  item.audit = readNamedAudit(reader);
  item.product = readProduct(reader);
  return item;
}
const std::string kItemColumns = "i.id, i.bid_order_id, i.quantity, ";

// An item with its bid order and product, as bidding and acceptance check it (aliases i, o, p).
const std::string kItemStateColumns =
    "i.id, i.bid_order_id, o.business_id, o.branch_id, o.status, i.accepted_bid_id, i.product_id, p.name, i.quantity";
// Needs bid_items already in the query under the alias i.
const std::string kItemStateJoins =
    " JOIN bid_orders o ON o.id = i.bid_order_id JOIN products p ON p.id = i.product_id";

BidItemState readItemState(RowReader& reader) {
  BidItemState item;
  item.id = reader.integer();
  item.bidOrderId = reader.integer();
  item.pharmacyId = reader.integer();
  item.branchId = reader.integer();
  item.orderStatus = reader.text();
  // Empty as long as no bid on the item has been accepted.
  item.acceptedBidId = reader.optionalInteger();
  item.productId = reader.integer();
  item.productName = reader.text();
  item.quantity = reader.integer();
  return item;
}

// Joined to a bid (bd, with its item i and bidder b): only bids between businesses on the same side of
// the test sandbox, should a business have been marked test or real after it bid.
const std::string kSameSandbox =
    " JOIN bid_orders so ON so.id = i.bid_order_id JOIN businesses sp ON sp.id = so.business_id"
    " AND sp.is_test = b.is_test";

// Lets one SQL text serve the first page and the later ones: without a bound, the largest Id
// stands in for it. The queries compare with a strict less-than, so passing 81, the last id of one
// page, starts the next at 80 or below.
long long beforeOrAll(std::optional<Id> before) { return before.value_or(std::numeric_limits<Id>::max()); }
}  // namespace

// No transaction is opened here, so the order and its items stand or fall together only when the
// caller runs this inside one.
Id BidStore::placeOrder(Id businessId, Id branchId, const std::vector<NewBidItem>& items, Id placedBy) {
  Id orderId = 0;
  connection_.sql() << "INSERT INTO bid_orders (business_id, branch_id, status, created_by, created_at, modified_by,"
                       " modified_at) VALUES (:business, :branch, 'ACTIVE', :by, :at, :mby, :mat) RETURNING id",
      soci::use(businessId), soci::use(branchId), soci::use(placedBy),
      soci::use(now_), soci::use(placedBy), soci::use(now_), soci::into(orderId);
  // The values in each row must follow the column list given to bulkInsert. Rows keep the order of
  // `items`, and load sorts by item id when it reads them back.
  std::vector<BulkRow> rows;
  rows.reserve(items.size());
  for (const auto& item : items)
    rows.push_back(BulkRow{orderId, item.productId, item.quantity, placedBy, now_, placedBy, now_});
  bulkInsert(connection_, "bid_items",
             {"bid_order_id", "product_id", "quantity", "created_by", "created_at", "modified_by", "modified_at"},
             rows);
  return orderId;
}

// The status is not filtered, so closed orders are listed too. The values follow the order of the
// placeholders in the text.
BidOrderPage BidStore::ofBranch(Id businessId, Id branchId, long long limit, std::optional<Id> before) {
  return load("SELECT o2.id FROM bid_orders o2 WHERE o2.business_id = :business AND o2.branch_id = :branch"
              " AND o2.id < :before ORDER BY o2.id DESC LIMIT :limit",
              {businessId, branchId, beforeOrAll(before), limit});
}

BidOrderPage BidStore::active(bool test, long long limit, std::optional<Id> before) {
  return load("SELECT o2.id FROM bid_orders o2 JOIN businesses b2 ON b2.id = o2.business_id"
              " WHERE o2.status = 'ACTIVE' AND b2.is_test = :test AND o2.id < :before"
              " ORDER BY o2.id DESC LIMIT :limit",
              {test ? 1 : 0, beforeOrAll(before), limit});
}

// `pageIds` is pasted into all three queries and `values` is bound anew for each. The subqueries
// use aliases such as o2 and b2 to keep clear of the outer o and b.
BidOrderPage BidStore::load(const std::string& pageIds, const std::vector<long long>& values) {
  BidOrderPage page;
  // Maps an order's id to its index in page.orders. Indexes stay valid while the vectors grow,
  // whereas pointers to their elements would not.
  std::map<Id, std::size_t> orderAt;
  {
    // The braces end each rowset before the next query starts on the same connection.
    soci::rowset<soci::row> rows =
        rowsWith(connection_.sql(),
                 "SELECT o.id, o.business_id, o.branch_id, o.status, " + namedAuditColumns("o") + ", " +
                     businessColumns("b") + " FROM bid_orders o JOIN businesses b ON b.id = o.business_id" +
                     " WHERE o.id IN (" + pageIds + ") ORDER BY o.id DESC",
                 values);
    for (const auto& row : rows) {
      RowReader reader(row);
      BidOrderRow order;
      order.id = reader.integer();
      order.businessId = reader.integer();
      order.branchId = reader.integer();
      order.status = reader.text();
      order.audit = readNamedAudit(reader);
      BusinessRow pharmacy = readBusiness(reader);
      // emplace keeps an entry that is already there, so a pharmacy with several orders on the
      // page is stored once.
      page.businesses.emplace(pharmacy.id, std::move(pharmacy));
      orderAt[order.id] = page.orders.size();
      page.orders.push_back(std::move(order));
    }
  }
  if (page.orders.empty()) return page;

  // Maps an item's id to the index of its order and its index within that order: the third item of
  // the second order is at {1, 2}.
  std::map<Id, std::pair<std::size_t, std::size_t>> itemAt;
  {
    soci::rowset<soci::row> rows =
        rowsWith(connection_.sql(),
                 "SELECT " + kItemColumns + namedAuditColumns("i") + ", " + productColumns("p") +
                     " FROM bid_items i JOIN products p ON p.id = i.product_id WHERE i.bid_order_id IN (" + pageIds +
                     ") ORDER BY i.bid_order_id, i.id",
                 values);
    for (const auto& row : rows) {
      RowReader reader(row);
      BidItemRow item = readItem(reader);
      const auto found = orderAt.find(item.bidOrderId);
      // The id subquery runs again for this query and may choose other orders if data changed in
      // between. For example, when an active order closes, an older one can move up into the page;
      // its items have no order here and are skipped.
      if (found == orderAt.end()) continue;
      auto& items = page.orders[found->second].items;
      itemAt[item.id] = {found->second, items.size()};
      items.push_back(std::move(item));
    }
  }
  {
    // Sorting by bid id over the whole page also leaves each item's own bids oldest first.
    soci::rowset<soci::row> rows =
        rowsWith(connection_.sql(),
                 "SELECT " + kBidColumns + namedAuditColumns("bd") + ", " + businessColumns("b") +
                     " FROM bids bd JOIN bid_items i ON i.id = bd.bid_item_id JOIN businesses b ON b.id = bd.business_id" +
                     kSameSandbox + " WHERE i.bid_order_id IN (" + pageIds + ") ORDER BY bd.id",
                 values);
    for (const auto& row : rows) {
      RowReader reader(row);
      BidRow bid = readBid(reader);
      BusinessRow bidder = readBusiness(reader);
      page.businesses.emplace(bidder.id, std::move(bidder));
      const auto found = itemAt.find(bid.itemId);
      if (found != itemAt.end())
        page.orders[found->second.first].items[found->second.second].bids.push_back(std::move(bid));
    }
  }
  return page;
}

BidOrderPage BidStore::oneOrder(Id bidOrderId) {
  return load("SELECT o2.id FROM bid_orders o2 WHERE o2.id = :id", {bidOrderId});
}

PlacedBidPage BidStore::placedBy(Id distributorId, long long limit, std::optional<Id> before) {
  // The filter carries ORDER BY and LIMIT as well, which works because loadBids appends it at the
  // very end of the statement.
  return loadBids("bd.business_id = :business AND bd.id < :before ORDER BY bd.id DESC LIMIT :limit",
                  {distributorId, beforeOrAll(before), limit});
}

PlacedBidPage BidStore::oneBid(Id bidId) { return loadBids("bd.id = :id", {bidId}); }

// The select list runs bid, bid audit, item, item audit, product, bidder, and the readers below
// consume it in just that order. Only bidders go into page.businesses, so a page from placedBy
// holds at most one business.
PlacedBidPage BidStore::loadBids(const std::string& filter, const std::vector<long long>& values) {
  PlacedBidPage page;
  soci::rowset<soci::row> rows =
      rowsWith(connection_.sql(),
               "SELECT " + kBidColumns + namedAuditColumns("bd") + ", " + kItemColumns + namedAuditColumns("i") + ", " +
                   productColumns("p") + ", " + businessColumns("b") +
                   " FROM bids bd JOIN bid_items i ON i.id = bd.bid_item_id JOIN products p ON p.id = i.product_id"
                   " JOIN businesses b ON b.id = bd.business_id" +
                   kSameSandbox + " WHERE " + filter,
               values);
  for (const auto& row : rows) {
    RowReader reader(row);
    PlacedBidRow placed;
    placed.bid = readBid(reader);
    placed.item = readItem(reader);
    BusinessRow bidder = readBusiness(reader);
    page.businesses.emplace(bidder.id, std::move(bidder));
    page.bids.push_back(std::move(placed));
  }
  return page;
}

// Thresholds come from all undeleted lines, expired ones included, while held counts only
// unexpired units. A product whose lines have all expired is therefore still considered, with 0
// held, but one without any undeleted line at the branch does not appear.
std::vector<ReorderRow> BidStore::reorder(Id businessId, Id branchId) {
  std::vector<ReorderRow> found;
  // Shared by SELECT and GROUP BY so that each plain column selected is also grouped, which
  // PostgreSQL insists on. The cast in the query keeps the sum a BIGINT, since PostgreSQL widens a
  // sum of bigints to numeric.
  const std::string product = productColumns("p");
  // Expired units are not stock the shop can sell, so they do not count as held.
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT " + product +
                                        ", CAST(SUM(CASE WHEN s.expiry_date IS NULL OR s.expiry_date > :now"
                                        " THEN s.quantity ELSE 0 END) AS BIGINT),"
                                        " MAX(s.alert_quantity), MAX(s.desired_quantity)"
                                        " FROM stock s JOIN products p ON p.id = s.product_id"
                                        " WHERE s.business_id = :business AND s.branch_id = :branch"
                                        " AND s.deleted_at IS NULL GROUP BY " +
                                        product + " ORDER BY p.name, p.id",
       soci::use(now_), soci::use(businessId), soci::use(branchId));
  for (const auto& row : rows) {
    RowReader reader(row);
    ReorderRow entry;
    entry.product = readProduct(reader);
    entry.held = reader.integer();
    entry.alertQuantity = reader.optionalInteger();
    entry.desiredQuantity = reader.optionalInteger();
    // Either threshold is enough, and reaching it exactly is not a shortage: 5 held with alert 3
    // and desired 10 is listed, 10 held is not. A product with neither threshold set is never
    // listed.
    if ((entry.alertQuantity && entry.held < *entry.alertQuantity) ||
        (entry.desiredQuantity && entry.held < *entry.desiredQuantity))
      found.push_back(std::move(entry));
  }
  return found;
}

std::vector<Id> BidStore::unknownProducts(const std::vector<Id>& productIds) {
  // The set drops duplicates, so each id is bound once.
  const std::set<Id> wanted(productIds.begin(), productIds.end());
  // An empty list would produce "IN ()", which PostgreSQL rejects.
  if (wanted.empty()) return {};
  std::string placeholders;
  // Three distinct ids give ":p0, :p1, :p2".
  for (std::size_t i = 0; i < wanted.size(); ++i) placeholders += (i ? ", :p" : ":p") + std::to_string(i);
  const std::vector<long long> values(wanted.begin(), wanted.end());
  std::set<Id> known;
  soci::rowset<soci::row> rows =
      rowsWith(connection_.sql(), "SELECT id FROM products WHERE id IN (" + placeholders + ")", values);
  for (const auto& row : rows) {
    RowReader reader(row);
    known.insert(reader.integer());
  }
  std::vector<Id> unknown;
  // Walks the caller's list, not the set, so order and repeats survive: {7, 3, 7} with only 3
  // known gives {7, 7}.
  for (const Id id : productIds)
    if (!known.count(id)) unknown.push_back(id);
  return unknown;
}

std::optional<BidItemState> BidStore::item(Id itemId) {
  soci::row row;
  connection_.sql() << "SELECT " + kItemStateColumns + " FROM bid_items i" + kItemStateJoins + " WHERE i.id = :id",
      soci::use(itemId), soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  return readItemState(reader);
}

std::optional<BidState> BidStore::bid(Id bidId) {
  soci::row row;
  connection_.sql() << "SELECT bd.id, bd.business_id, bd.amount_cents, " + kItemStateColumns +
                           " FROM bids bd JOIN bid_items i ON i.id = bd.bid_item_id" + kItemStateJoins +
                           " WHERE bd.id = :id",
      soci::use(bidId), soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  BidState bid;
  bid.id = reader.integer();
  bid.distributorId = reader.integer();
  bid.amountCents = reader.integer();
  // The reader has passed the three bid columns and now stands at the first of kItemStateColumns.
  bid.item = readItemState(reader);
  return bid;
}

std::optional<BidOrderHead> BidStore::head(Id bidOrderId) {
  soci::row row;
  connection_.sql() << "SELECT id, business_id, branch_id, status FROM bid_orders WHERE id = :id",
      soci::use(bidOrderId), soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  BidOrderHead head;
  head.id = reader.integer();
  head.businessId = reader.integer();
  head.branchId = reader.integer();
  head.status = reader.text();
  return head;
}

// Finds at most one row, since saveBid's conflict rule rests on the item and business pair being
// unique.
std::optional<Id> BidStore::bidOf(Id itemId, Id distributorId) {
  Id id = 0;
  connection_.sql() << "SELECT id FROM bids WHERE bid_item_id = :item AND business_id = :business",
      soci::use(itemId), soci::use(distributorId), soci::into(id);
  if (!connection_.sql().got_data()) return std::nullopt;
  return id;
}

bool BidStore::holdOpenItem(Id itemId) {
  // A write to the item's row: on PostgreSQL it waits for an acceptance of the item in progress and
  // then sees its outcome; on SQLite the transaction already holds the write lock.
  soci::statement update =
      (connection_.sql().prepare << "UPDATE bid_items SET modified_at = modified_at WHERE id = :id"
                                    " AND accepted_bid_id IS NULL"
                                    " AND bid_order_id IN (SELECT o.id FROM bid_orders o WHERE o.status = 'ACTIVE')",
       soci::use(itemId));
  update.execute(true);
  // Setting modified_at to itself alters no value, yet the matched row still counts as affected.
  // Zero means the item is missing, already has an accepted bid, or belongs to an order that is
  // not active.
  return update.get_affected_rows() == 1;
}

// Does not look at the state of the item or its order, so call holdOpenItem first in the same
// transaction. A second bid by the same business updates its row: bid 12 at 500 cents, saved again
// at 450, stays bid 12 with its creator and creation time, and RETURNING gives 12 again.
Id BidStore::saveBid(Id itemId, Id distributorId, long long amountCents, Id placedBy) {
  Id id = 0;
  connection_.sql() << "INSERT INTO bids (bid_item_id, business_id, amount_cents, accepted, created_by, created_at,"
                       " modified_by, modified_at) VALUES (:item, :business, :amount, 0, :by, :at, :mby, :mat)"
                       " ON CONFLICT (bid_item_id, business_id) DO UPDATE SET amount_cents = excluded.amount_cents,"
                       " modified_by = excluded.modified_by, modified_at = excluded.modified_at RETURNING id",
      soci::use(itemId), soci::use(distributorId), soci::use(amountCents), soci::use(placedBy), soci::use(now_),
      soci::use(placedBy), soci::use(now_), soci::into(id);
  return id;
}

// Of two acceptances racing for one item, the later finds accepted_bid_id set, matches no row and
// gets false. The caller must pass a bid that was placed on this very item.
bool BidStore::claimItem(Id itemId, Id bidId, Id acceptedBy) {
  soci::statement update =
      (connection_.sql().prepare << "UPDATE bid_items SET accepted_bid_id = :bid, modified_by = :by, modified_at = :at"
                                    " WHERE id = :id AND accepted_bid_id IS NULL"
                                    " AND bid_order_id IN (SELECT o.id FROM bid_orders o WHERE o.status = 'ACTIVE')",
       soci::use(bidId), soci::use(acceptedBy), soci::use(now_), soci::use(itemId));
  update.execute(true);
  return update.get_affected_rows() == 1;
}

// The update has no condition beyond the id, so it belongs after a claimItem that returned true.
void BidStore::markAccepted(Id bidId, Id orderId, Id acceptedBy) {
  connection_.sql() << "UPDATE bids SET accepted = 1, order_id = :order, modified_by = :by, modified_at = :at"
                       " WHERE id = :id",
      soci::use(orderId), soci::use(acceptedBy), soci::use(now_), soci::use(bidId);
}

bool BidStore::close(Id bidOrderId, Id closedBy, bool onlyWhenAllAccepted) {
  // With 1 the OR is already true and open items do not matter; with 0 the NOT EXISTS decides. If
  // two of three items have an accepted bid, the third blocks the close and the result is false.
  // An order without items passes the check.
  const int anyItems = onlyWhenAllAccepted ? 0 : 1;
  soci::statement update =
      (connection_.sql().prepare << "UPDATE bid_orders SET status = 'CLOSED', modified_by = :by, modified_at = :at"
                                    " WHERE id = :id AND status = 'ACTIVE' AND (:any = 1 OR NOT EXISTS"
                                    " (SELECT 1 FROM bid_items i WHERE i.bid_order_id = :order"
                                    " AND i.accepted_bid_id IS NULL))",
       soci::use(closedBy), soci::use(now_), soci::use(bidOrderId), soci::use(anyItems), soci::use(bidOrderId));
  // The order id was bound twice because :id and :order are separate positions.
  update.execute(true);
  return update.get_affected_rows() == 1;
}

}  // namespace selvarinex::server
