/*
 * Invents a year of counter sales for the two pharmacy branches and writes them as paid, delivered
 * orders with their detail rows. sellableLines and sellerOf read what can be sold and by whom,
 * SalesBuilder turns that into Sale values in memory, and insertSales stores them in two batches.
 * The orders' ids are unknown after the first batch, so they are read back and matched by branch
 * and instant before the details are written. Stock has to be seeded earlier, since a branch
 * without priced lines gets no sales.
 */
#include "server/seed/sales_seed.h"
#include "server/common/clock.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "server/common/local_time.h"
#include "server/seed/demo_random.h"
#include "server/store/bulk_insert.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

namespace {
constexpr int kDaysOfHistory = 365;

struct Sellable {
  Id stockId = 0;
  Id productId = 0;
  long long priceCents = 0;  // what the counter charges now
};

struct Seller {
  Id userId = 0;
  std::string name;
};

struct SaleLine {
  Sellable item;
  long long quantity = 0;
};

struct Sale {
  Id branchId = 0;
  long long atMs = 0;
  long long discountCents = 0;
  long long paidCents = 0;
  std::string method;
  std::string ref;
  // Not owned; the Seller has to stay alive until the sale is inserted.
  const Seller* seller = nullptr;
  std::vector<SaleLine> lines;
};

// A line priced 25000 with a promotion of 2000 yields 23000. Lines without a price are left out,
// since the counter would have nothing to charge.
std::vector<Sellable> sellableLines(Connection& connection, Id branchId) {
  std::vector<Sellable> lines;
  soci::rowset<soci::row> rows =
      (connection.sql().prepare << "SELECT id, product_id, selling_price_cents - CASE WHEN promotion = 1"
                                   " THEN COALESCE(promotion_amt_cents, 0) ELSE 0 END FROM stock"
                                   " WHERE branch_id = :branch AND deleted_at IS NULL"
                                   " AND selling_price_cents IS NOT NULL ORDER BY id",
       soci::use(branchId));
  for (const auto& row : rows) {
    RowReader reader(row);
    Sellable line;
    line.stockId = reader.integer();
    line.productId = reader.integer();
    line.priceCents = reader.integer();
    lines.push_back(line);
  }
  return lines;
}

Seller sellerOf(Connection& connection, Id userId) {
  Seller seller{userId, {}};
  std::string first, last;
  connection.sql() << "SELECT first_name, last_name FROM users WHERE id = :id", soci::use(userId), soci::into(first),
      soci::into(last);
  seller.name = first + " " + last;
  return seller;
}

// Builds text in the shape of a version 4 UUID: the third group starts with 4 and the fourth with
// a. Its 36 characters and the terminator fit the 40-byte buffer.
std::string paymentRef(DemoRandom& random) {
  char text[40];
  std::snprintf(text, sizeof text, "%08llx-%04llx-4%03llx-a%03llx-%012llx", random.between(0, 0xffffffffLL),
                random.between(0, 0xffff), random.between(0, 0xfff), random.between(0, 0xfff),
                random.between(0, 0xffffffffffffLL));
  return text;
}

class SalesBuilder {
 public:
  SalesBuilder(long long nowMs, int utcOffsetMinutes) : now_(nowMs), offset_(utcOffsetMinutes), random_(20240612) {}

  // About `perDay` sales a day between 08:00 and 21:00, fewer on Sundays, more on Saturdays.
  void addBranch(Id branchId, const std::vector<Sellable>& items, const std::vector<const Seller*>& sellers,
                 double perDay) {
    // makeSale picks an item and a seller by index and needs at least one of each.
    if (items.empty() || sellers.empty()) return;
    const long long today = localDayStartMs(now_, offset_);
    for (int back = kDaysOfHistory; back >= 0; --back) {
      const long long dayStart = today - back * kDayMs;
      // The offset turns the instant of local midnight back into a whole local day number. Day 0
      // of the epoch was a Thursday, hence the 3: (0 + 3) % 7 is 3, which is Thursday when Monday
      // is 0.
      const long long weekday = ((dayStart + offset_ * 60'000LL) / kDayMs + 3) % 7;  // 0 = Monday
      const double factor = weekday == 6 ? 0.5 : weekday == 5 ? 1.25 : 1.0;
      // With perDay at 10 a Sunday averages 5 and ends up between 3 and 7.
      const long long count = std::llround(perDay * factor * random_.real(0.6, 1.4));
      std::vector<long long> times;
      for (long long i = 0; i < count; ++i) {
        const long long at = dayStart + 8 * kHourMs + random_.between(0, 13 * kHourMs - 1);
        // Today's draws that lie in the future are dropped, so seeding early in the day yields few
        // sales for today.
        if (at < now_) times.push_back(at);
      }
      // Sorting lets the next loop separate equal instants by comparing neighbours: 100, 100, 101
      // becomes 100, 101, 102.
      std::sort(times.begin(), times.end());
      // Distinct instants per branch: sales are told apart by them when their ids are read back.
      for (std::size_t i = 1; i < times.size(); ++i) times[i] = std::max(times[i], times[i - 1] + 1);
      for (const long long at : times) sales_.push_back(makeSale(branchId, at, items, sellers));
    }
  }

  const std::vector<Sale>& sales() const { return sales_; }

 private:
  Sale makeSale(Id branchId, long long at, const std::vector<Sellable>& items,
                const std::vector<const Seller*>& sellers) {
    Sale sale;
    sale.branchId = branchId;
    sale.atMs = at;
    sale.seller = sellers[static_cast<std::size_t>(random_.between(0, static_cast<long long>(sellers.size()) - 1))];
    const long long lineCount = random_.chance(0.5) ? 1 : random_.between(2, 3);
    long long subtotal = 0;
    for (long long i = 0; i < lineCount; ++i) {
      const Sellable& item = items[static_cast<std::size_t>(random_.between(0, static_cast<long long>(items.size()) - 1))];
      const bool repeated = std::any_of(sale.lines.begin(), sale.lines.end(),
                                        [&](const SaleLine& line) { return line.item.stockId == item.stockId; });
      // A stock line drawn twice is skipped, so a sale may end with fewer lines than lineCount but
      // has at least one.
      if (repeated) continue;
      const long long quantity = random_.chance(0.7) ? 1 : random_.between(2, 3);
      sale.lines.push_back({item, quantity});
      subtotal += item.priceCents * quantity;
    }
    // The discount is cut to whole shillings: 5 percent of 123400 is 6170 and becomes 6100. On a
    // small subtotal it can come out as 0.
    if (random_.chance(0.1)) sale.discountCents = subtotal * random_.between(2, 8) / 100 / 100 * 100;
    sale.paidCents = subtotal - sale.discountCents;
    // One draw splits into 55 percent MPESA, 35 percent CASH and 10 percent CREDIT.
    const double method = random_.real(0, 1);
    sale.method = method < 0.55 ? "MPESA" : method < 0.9 ? "CASH" : "CREDIT";
    sale.ref = paymentRef(random_);
    return sale;
  }

  long long now_;
  int offset_;
  DemoRandom random_;
  std::vector<Sale> sales_;
};

void insertSales(Connection& connection, Id businessId, const std::vector<Sale>& sales) {
  Id lastIdBefore = 0;
  // Marks where the new orders begin, so orders that existed before are not read back; it has to
  // run before the insert.
  connection.sql() << "SELECT COALESCE(MAX(id), 0) FROM orders", soci::into(lastIdBefore);

  std::vector<BulkRow> orders;
  orders.reserve(sales.size());
  for (const auto& sale : sales) {
    orders.push_back(BulkRow{std::string("POS"), businessId, sale.branchId, std::string("DELIVERED"), sale.atMs,
                             sale.paidCents, sale.discountCents, std::string("PAID"), sale.method, sale.ref,
                             sale.atMs, sale.seller->name, sale.seller->userId, sale.atMs, sale.seller->userId,
                             sale.atMs});
  }
  bulkInsert(connection, "orders",
             {"order_type", "business_id", "branch_id", "order_status", "order_date", "payment_amount_cents",
              "discount_cents", "payment_status", "payment_method", "payment_ref", "payment_date", "placed_by",
              "created_by", "created_at", "modified_by", "modified_at"},
             orders);

  // The new ids, found by branch and instant (distinct per branch by construction).
  std::map<std::pair<Id, long long>, Id> idOf;
  soci::rowset<soci::row> rows =
      (connection.sql().prepare << "SELECT id, branch_id, order_date FROM orders WHERE id > :last"
                                   " AND business_id = :business AND order_type = 'POS'",
       soci::use(lastIdBefore), soci::use(businessId));
  for (const auto& row : rows) {
    RowReader reader(row);
    const Id id = reader.integer();
    const Id branch = reader.integer();
    idOf[{branch, reader.integer()}] = id;
  }

  std::vector<BulkRow> details;
  for (const auto& sale : sales) {
    // The at call throws if an order was not read back, so no detail row is written with a missing
    // id.
    const Id orderId = idOf.at({sale.branchId, sale.atMs});
    for (const auto& line : sale.lines) {
      // Detail totals are before the discount, which is kept on the order alone.
      details.push_back(BulkRow{orderId, line.item.stockId, line.item.productId, line.quantity, line.item.priceCents,
                                line.item.priceCents * line.quantity, sale.seller->userId, sale.atMs,
                                sale.seller->userId, sale.atMs});
    }
  }
  bulkInsert(connection, "order_details",
             {"order_id", "stock_id", "product_id", "quantity", "item_price_cents", "total_price_cents", "created_by",
              "created_at", "modified_by", "modified_at"},
             details);
}
}  // namespace

void seedDemoSales(ServerContext& context, Connection& connection, const DemoWorld& world) {
  // The sales keep pointers to these three, so they have to live until insertSales returns.
  const Seller owner = sellerOf(connection, world.pharmacy.ownerId);
  const Seller manager = sellerOf(connection, world.managerId);
  const Seller cashier = sellerOf(connection, world.cashierId);

  SalesBuilder sales(context.clock.nowMs(), defaultTimeZone().utcOffsetMinutes);
  sales.addBranch(world.pharmacy.mainBranchId, sellableLines(connection, world.pharmacy.mainBranchId),
                  {&manager, &owner}, 10);
  sales.addBranch(world.westlandsBranchId, sellableLines(connection, world.westlandsBranchId), {&cashier}, 6);
  insertSales(connection, world.pharmacy.id, sales.sales());
}

}  // namespace selvarinex::server
