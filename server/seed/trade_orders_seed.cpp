/*
 * Fills the orders, order_details and order_stock_takes tables with demo orders placed with one
 * distributor. seedDemoTradeOrders loads the distributor's offers and the ordering branches, has
 * TradeOrderBuilder plan the orders in memory, and hands them sorted to insertTradeOrders. Orders
 * and lines point to the offers and orderers they were built from, so those must stay alive and in
 * place until the last insert. A single seeded generator makes the random choices, so an added
 * draw or a moved call changes what comes after it. Parents are inserted first, and their new ids
 * are found again through the instant an order was placed.
 */
#include "server/seed/trade_orders_seed.h"
#include "server/common/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

#include "server/common/local_time.h"
#include "server/seed/demo_random.h"
#include "server/store/bulk_insert.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

namespace {
constexpr long long kOrderHourMs = 3'600'000;

// What the distributor offers of one product: the price and VAT per unit of its line that expires
// first among those not yet expired, the line accepted units are taken from.
struct DemoOffer {
  Id stockId = 0;
  Id productId = 0;
  long long priceCents = 0;
  long long unitTaxCents = 0;
};

// Sorting by product, then expiry, then id puts the line to keep first among the rows of its
// product. Lines without a price, without stock or past their expiry never reach the loop, so a
// product with no other lines gets no offer.
std::vector<DemoOffer> supplierOffers(Connection& connection, Id branchId, long long nowMs) {
  std::vector<DemoOffer> offers;
  soci::rowset<soci::row> rows =
      (connection.sql().prepare << "SELECT id, product_id, selling_price_cents, is_taxable, tax_rate FROM stock"
                                   " WHERE branch_id = :branch AND deleted_at IS NULL AND quantity > 0"
                                   " AND selling_price_cents IS NOT NULL AND expiry_date > :now"
                                   " ORDER BY product_id, expiry_date, id",
       soci::use(branchId), soci::use(nowMs));
  for (const auto& row : rows) {
    RowReader reader(row);
    DemoOffer offer;
    // RowReader hands out columns one after another, so these reads must follow the order of the
    // SELECT list.
    offer.stockId = reader.integer();
    offer.productId = reader.integer();
    offer.priceCents = reader.integer();
    const bool taxable = reader.flag();
    // A taxable line with no rate counts as taxed at 0 percent.
    const double rate = reader.optionalReal().value_or(0.0);
    // Tax is rounded to whole cents per unit, before any quantity is applied: 1255 cents at 16
    // percent gives 200.8, stored as 201.
    if (taxable) offer.unitTaxCents = std::llround(static_cast<double>(offer.priceCents) * rate / 100.0);
    // Rows of a product are adjacent, so comparing with the last kept offer is enough to drop its
    // later lines.
    if (offers.empty() || offers.back().productId != offer.productId) offers.push_back(offer);
  }
  return offers;
}

// A branch that orders, and the person who places its orders.
struct Orderer {
  Id businessId = 0;
  Id branchId = 0;
  std::string address;
  Id userId = 0;
  std::string userName;
};

Orderer ordererAt(Connection& connection, Id businessId, Id branchId, Id userId) {
  Orderer orderer{businessId, branchId, {}, userId, {}};
  std::string first, last;
  // SOCI throws when it fetches a NULL without an indicator, so a branch may lack an address,
  // while the user's names below must be present.
  soci::indicator addressIndicator = soci::i_ok;
  connection.sql() << "SELECT address FROM branches WHERE id = :id", soci::use(branchId),
      soci::into(orderer.address, addressIndicator);
  connection.sql() << "SELECT first_name, last_name FROM users WHERE id = :id", soci::use(userId), soci::into(first),
      soci::into(last);
  orderer.userName = first + " " + last;
  return orderer;
}

// One product of an order. The offer is borrowed from the builder's list, not owned.
struct TradeLine {
  const DemoOffer* offer = nullptr;
  long long ordered = 0;
  long long supplied = 0;
  // Empty until the distributor answers. An empty optional differs from any text, so charged()
  // counts unanswered lines. The texts it compares must match those in recentOrders() letter for
  // letter.
  std::optional<std::string> status;

  // Denied lines, and lines refused on delivery, are not paid for.
  bool charged() const { return status != "DENIED" && status != "PEDNING-DENIED"; }
};

struct TradeOrder {
  const Orderer* orderer = nullptr;
  std::string status;
  std::optional<std::string> deliveryStatus;
  long long placedAt = 0;
  long long modifiedAt = 0;
  Id modifiedBy = 0;
  // Set by deliver(); insertTradeOrders takes its presence as the sign that the order is paid.
  std::optional<long long> deliveredAt;
  std::string method;
  std::string ref;
  std::string deliveryDate;
  std::string period;
  std::vector<TradeLine> lines;

  // Decides whether an order takes stock: a partly accepted, preparing, shipped or delivered order
  // does.
  bool accepted() const { return status != "PENDING" && status != "DECLINED"; }
  // Bills the supplied units, not the ordered ones, with tax: 50 units at 1000 cents plus 160 tax
  // make 58000.
  long long amountCents() const {
    long long cents = 0;
    for (const auto& line : lines)
      if (line.charged()) cents += line.supplied * (line.offer->priceCents + line.offer->unitTaxCents);
    return cents;
  }
};

// How one of the pharmacy's recent orders stands: its status, when it was placed, and the status
// of each line (none while the distributor has not answered).
struct RecentOrder {
  const char* status;
  // Null when the order has no delivery status, which is then stored as NULL.
  const char* deliveryStatus;
  // Counted back from now, then rounded down to the start of that local day.
  int daysAgo;
  bool westlands;
  std::vector<const char*> lineStatuses;
};

const char* const kAccepted = "ACCEPTED";
// Built on the first call and shared afterwards. The length of a plan's last list sets how many
// lines the order gets, and a null entry leaves that line unanswered.
const std::vector<RecentOrder>& recentOrders() {
  static const std::vector<RecentOrder> orders{
      {"PENDING", nullptr, 1, false, {nullptr, nullptr, nullptr}},
      {"PENDING", nullptr, 2, true, {nullptr, nullptr}},
      {"ACCEPTED", nullptr, 3, false, {kAccepted, kAccepted, kAccepted}},
      {"PARTIALLY-ACCEPTED", nullptr, 4, false, {kAccepted, "PARTIALLY-ACCEPTED", "DENIED", kAccepted}},
      {"PREPARING", nullptr, 6, false, {kAccepted, kAccepted}},
      {"SHIPPED", nullptr, 8, false, {kAccepted, kAccepted, kAccepted}},
      {"DELIVERED", "DELIVERED", 12, false, {kAccepted, kAccepted, kAccepted, kAccepted, kAccepted}},
      {"DELIVERED", "BACKORDER", 16, false, {kAccepted, "PEDNING-DENIED", kAccepted, "PEDNING-DENIED"}},
      {"DECLINED", nullptr, 20, false, {nullptr, nullptr}},
  };
  return orders;
}

// "2026-12-5": the shop's day, as the ordering screen writes the delivery date.
std::string deliveryDay(long long instantMs) {
  using namespace std::chrono;
  const int offset = defaultTimeZone().utcOffsetMinutes;
  // Adding the offset back turns local midnight into a whole number of days. At an offset of 180
  // minutes, midnight of 5 December is 21:00 UTC on the 4th; without the addition the division
  // would give the 4th.
  const year_month_day date{sys_days{days{(localDayStartMs(instantMs, offset) + offset * 60'000LL) / kDayMs}}};
  return std::to_string(int(date.year())) + "-" + std::to_string(unsigned(date.month())) + "-" +
         std::to_string(unsigned(date.day()));
}

class TradeOrderBuilder {
 public:
  // The fixed seed makes the generator repeat its sequence on every run. The offers are kept by
  // reference and must outlive both the builder and the orders it returns.
  TradeOrderBuilder(const std::vector<DemoOffer>& offers, Id supplierUserId, long long nowMs)
      : offers_(offers), supplierUser_(supplierUserId), now_(nowMs), random_(20240614) {}

  void addRecent(const RecentOrder& plan, const Orderer& orderer) {
    const long long day = localDayStartMs(now_ - plan.daysAgo * kDayMs, defaultTimeZone().utcOffsetMinutes);
    // Places the order between 08:00 and 17:00 local time. Even a plan one day old therefore lies
    // in the past.
    TradeOrder order = start(orderer, day + 8 * kOrderHourMs + random_.between(0, 9 * kOrderHourMs));
    order.status = plan.status;
    if (plan.deliveryStatus) order.deliveryStatus = std::string(plan.deliveryStatus);
    order.lines = pickLines(plan.lineStatuses.size());
    for (std::size_t i = 0; i < order.lines.size(); ++i) {
      TradeLine& line = order.lines[i];
      // An unanswered line keeps its full ordered quantity as supplied.
      if (!plan.lineStatuses[i]) continue;
      // The part is cut by integer division: 45 ordered with a draw of 7 gives 45 * 7 / 10 = 31
      // supplied.
      line.status = std::string(plan.lineStatuses[i]);
      // Ordered quantities are at least 10, so a part is at least one unit and short of the whole.
      if (line.status == "PARTIALLY-ACCEPTED") line.supplied = line.ordered * random_.between(4, 8) / 10;
    }
    const bool delivered = order.status == "DELIVERED";
    // A pending order keeps what start() set: last modified by the pharmacy, at the moment it was
    // placed.
    if (order.status != "PENDING") {
      // One answer or step every half day or so, never later than now.
      const long long steps = delivered ? 4 : order.status == "SHIPPED" ? 3 : order.status == "PREPARING" ? 2 : 1;
      // One draw is multiplied by the step count, so a shipped order with a draw of 10 was last
      // touched 30 hours after placing. The present plans stay below the cap: the youngest
      // answered order is three days old and takes at most 14 hours.
      order.modifiedAt = std::min(now_ - kOrderHourMs, order.placedAt + steps * random_.between(6, 14) * kOrderHourMs);
      order.modifiedBy = supplierUser_;
    }
    // Must follow the block above, since it reuses the computed instant and replaces the supplier
    // as the last to modify the order.
    if (delivered) deliver(order, order.modifiedAt);
    orders_.push_back(std::move(order));
  }

  // `count` delivered orders placed over the past year, up to a few days ago.
  void addHistory(const std::vector<const Orderer*>& orderers, const std::vector<double>& shares, std::size_t count) {
    // Weights are matched to orderers by position, so both lists need the same length and order.
    // The weights are relative: 0.55, 0.15 and 0.3 over 320 orders give about 176, 48 and 96. The
    // standard leaves the algorithm open, so another library may pick differently from the same
    // seed.
    std::discrete_distribution<std::size_t> whom(shares.begin(), shares.end());
    for (std::size_t i = 0; i < count; ++i) {
      const Orderer& orderer = *orderers[whom(random_.engine())];
      TradeOrder order = start(orderer, now_ - random_.between(3 * kDayMs, 365 * kDayMs));
      order.status = "DELIVERED";
      order.deliveryStatus = "DELIVERED";
      order.lines = pickLines(static_cast<std::size_t>(random_.between(2, 5)));
      for (auto& line : order.lines) line.status = std::string(kAccepted);
      // The longest delivery, 60 hours, is shorter than the 72 hours that the youngest of these
      // orders is old, so no delivery falls in the future.
      deliver(order, order.placedAt + random_.between(20, 60) * kOrderHourMs);
      orders_.push_back(std::move(order));
    }
  }

  // Orders are told apart by their instants when their ids are read back: no two share one.
  std::vector<TradeOrder> orders() {
    std::sort(orders_.begin(), orders_.end(),
              [](const TradeOrder& a, const TradeOrder& b) { return a.placedAt < b.placedAt; });
    // Comparing with the predecessor already adjusted lets a shift carry on through a run of
    // equals: 100, 100, 100 becomes 100, 101, 102. This needs the sort above.
    for (std::size_t i = 1; i < orders_.size(); ++i)
      orders_[i].placedAt = std::max(orders_[i].placedAt, orders_[i - 1].placedAt + 1);
    // Moves the list out instead of copying it, so call this once, after the last order is added.
    return std::move(orders_);
  }

 private:
  // Starts an order as freshly placed by the pharmacy; callers then set its status and lines. It
  // keeps the address of the orderer, which must outlive the order.
  TradeOrder start(const Orderer& orderer, long long placedAt) {
    TradeOrder order;
    order.orderer = &orderer;
    order.placedAt = placedAt;
    order.modifiedAt = placedAt;
    order.modifiedBy = orderer.userId;
    order.method = random_.chance(0.6) ? "MPESA" : "CEDIT";
    char ref[16];
    // Twelve hex digits padded with zeros, plus the terminator, fit the 16 bytes: 255 becomes
    // 0000000000ff.
    std::snprintf(ref, sizeof ref, "%012llx", random_.between(0, 0xffffffffffffLL));
    order.ref = std::string("demo_") + ref;
    // The day asked for, one to three days after placing; deliver() overwrites it with the actual
    // day.
    order.deliveryDate = deliveryDay(placedAt + random_.between(1, 3) * kDayMs);
    static constexpr const char* kPeriods[] = {"MORNING", "MID DAY", "AFTERNOON"};
    order.period = kPeriods[random_.between(0, 2)];
    return order;
  }

  void deliver(TradeOrder& order, long long at) {
    order.deliveredAt = at;
    order.modifiedAt = at;
    order.modifiedBy = order.orderer->userId;  // the pharmacy takes delivery
    order.deliveryDate = deliveryDay(at);
  }

  // Distinct products, wholesale quantities; supplied as ordered until someone says otherwise.
  std::vector<TradeLine> pickLines(std::size_t count) {
    std::vector<TradeLine> lines;
    // Draws again on a repeated offer. Capping the count at the number of offers keeps the loop
    // from running forever when there are too few.
    while (lines.size() < std::min(count, offers_.size())) {
      const DemoOffer& offer =
          offers_[static_cast<std::size_t>(random_.between(0, static_cast<long long>(offers_.size()) - 1))];
      // Comparing addresses is enough because the offers hold one entry per product.
      // insertTradeOrders relies on this when it looks up lines by order and product.
      if (std::any_of(lines.begin(), lines.end(), [&](const TradeLine& line) { return line.offer == &offer; })) continue;
      // Gives 10 to 150 units in steps of five.
      const long long quantity = random_.between(2, 30) * 5;
      lines.push_back(TradeLine{&offer, quantity, quantity, std::nullopt});
    }
    return lines;
  }

  const std::vector<DemoOffer>& offers_;
  Id supplierUser_;
  long long now_;
  DemoRandom random_;
  std::vector<TradeOrder> orders_;
};

BulkValue textOrNull(const std::optional<std::string>& text) {
  return text ? BulkValue(*text) : BulkValue(nullptr);
}

void insertTradeOrders(Connection& connection, const DemoBusiness& supplier, const std::vector<TradeOrder>& orders) {
  // The highest ids before the insert mark where the new rows begin, so the later lookups skip
  // older ones. COALESCE turns the NULL of an empty table into 0.
  Id lastOrderBefore = 0;
  Id lastDetailBefore = 0;
  connection.sql() << "SELECT COALESCE(MAX(id), 0) FROM orders", soci::into(lastOrderBefore);
  connection.sql() << "SELECT COALESCE(MAX(id), 0) FROM order_details", soci::into(lastDetailBefore);

  std::vector<BulkRow> rows;
  rows.reserve(orders.size());
  for (const auto& order : orders) {
    const Orderer& by = *order.orderer;
    // Payment is tied to delivery: a delivered order is paid at its delivery instant, any other
    // has a NULL payment date.
    const bool paid = order.deliveredAt.has_value();
    // Values match the column names passed to bulkInsert by position, so a change to either list
    // needs the same change in the other.
    rows.push_back(BulkRow{std::string("MOBILE"), by.businessId, by.branchId, by.businessId, supplier.id, order.status,
                           order.placedAt, order.amountCents(), std::string(paid ? "PAID" : "UNPAID"), order.method,
                           order.ref, paid ? BulkValue(*order.deliveredAt) : BulkValue(nullptr), by.userName,
                           order.deliveryDate, textOrNull(order.deliveryStatus), std::string("INTERNAL"), by.address,
                           order.period, paid ? BulkValue(*order.deliveredAt) : BulkValue(nullptr), by.userId,
                           order.placedAt, order.modifiedBy, order.modifiedAt});
  }
  bulkInsert(connection, "orders",
             {"order_type", "business_id", "branch_id", "ordered_by", "ordered_to", "order_status", "order_date",
              "payment_amount_cents", "payment_status", "payment_method", "payment_ref", "payment_date", "placed_by",
              "delivery_date", "delivery_status", "delivery_type", "delivery_address", "delivery_period",
              "delivered_at", "created_by", "created_at", "modified_by", "modified_at"},
             rows);

  // Finds an order's new id by the instant it was placed, which orders() made unique within the
  // batch.
  std::map<long long, Id> orderIdAt;
  {
    soci::rowset<soci::row> ids =
        (connection.sql().prepare << "SELECT id, order_date FROM orders WHERE id > :last AND ordered_to = :supplier"
                                     " AND order_type = 'MOBILE'",
         soci::use(lastOrderBefore), soci::use(supplier.id));
    for (const auto& row : ids) {
      RowReader reader(row);
      const Id id = reader.integer();
      orderIdAt[reader.integer()] = id;
    }
  }

  rows.clear();
  for (const auto& order : orders) {
    // at() throws if an order was not read back, which stops the seed before it writes lines
    // without a parent.
    const Id orderId = orderIdAt.at(order.placedAt);
    for (const auto& line : order.lines) {
      const DemoOffer& offer = *line.offer;
      // The line total leaves tax out, which has its own per-unit column: 20 units at 500 cents
      // total 10000. A DENIED line keeps its quantity and price but totals 0.
      rows.push_back(BulkRow{orderId, offer.stockId, offer.productId, line.supplied, line.ordered, offer.priceCents,
                             offer.unitTaxCents, line.status == "DENIED" ? 0 : line.supplied * offer.priceCents,
                             textOrNull(line.status),
                             order.orderer->userId, order.placedAt, order.modifiedBy, order.modifiedAt});
    }
  }
  bulkInsert(connection, "order_details",
             {"order_id", "stock_id", "product_id", "quantity", "ordered_quantity", "item_price_cents",
              "unit_tax_cents", "total_price_cents", "status", "created_by", "created_at", "modified_by",
              "modified_at"},
             rows);

  // Every unit an accepted line holds came from the line it names; the distributor's quantities
  // are what is left after these takes.
  std::map<std::pair<Id, Id>, Id> detailIdOf;  // (order, product) -> line
  {
    soci::rowset<soci::row> ids =
        (connection.sql().prepare << "SELECT id, order_id, product_id FROM order_details WHERE id > :last",
         soci::use(lastDetailBefore));
    for (const auto& row : ids) {
      RowReader reader(row);
      const Id id = reader.integer();
      const Id orderId = reader.integer();
      detailIdOf[{orderId, reader.integer()}] = id;
    }
  }
  rows.clear();
  for (const auto& order : orders) {
    // Pending and declined orders have taken nothing from the distributor's stock.
    if (!order.accepted()) continue;
    const Id orderId = orderIdAt.at(order.placedAt);
    for (const auto& line : order.lines)
      if (line.status != "DENIED" && line.supplied > 0)
        rows.push_back(BulkRow{detailIdOf.at({orderId, line.offer->productId}), line.offer->stockId, line.supplied});
  }
  bulkInsert(connection, "order_stock_takes", {"order_detail_id", "stock_id", "quantity"}, rows);
}
}  // namespace

void seedDemoTradeOrders(ServerContext& context, Connection& connection, const DemoWorld& world) {
  // Read once, so expiry checks, order ages and delivery times all count from the same instant.
  const long long now = context.clock.nowMs();
  const std::vector<DemoOffer> offers = supplierOffers(connection, world.distributor.mainBranchId, now);
  // The longest plan has five lines and history orders have up to five; with fewer offers
  // pickLines would return shorter orders than planned.
  if (offers.size() < 5) throw std::runtime_error("the demo distributor has too few products in stock to take orders");
  const Orderer uzimaMain = ordererAt(connection, world.pharmacy.id, world.pharmacy.mainBranchId, world.managerId);
  const Orderer uzimaWestlands = ordererAt(connection, world.pharmacy.id, world.westlandsBranchId, world.pharmacy.ownerId);
  const Orderer baraka =
      ordererAt(connection, world.otherPharmacy.id, world.otherPharmacy.mainBranchId, world.otherPharmacy.ownerId);

  TradeOrderBuilder builder(offers, world.distributor.ownerId, now);
  // Recent orders come first and use up the first draws, so editing a plan also changes the
  // history made after it.
  for (const auto& plan : recentOrders()) builder.addRecent(plan, plan.westlands ? uzimaWestlands : uzimaMain);
  builder.addHistory({&uzimaMain, &uzimaWestlands, &baraka}, {0.55, 0.15, 0.3}, 320);
  // The offers and orderers above are locals of this function, so the orders' pointers to them
  // hold until this call returns.
  insertTradeOrders(connection, world.distributor, builder.orders());
}

}  // namespace selvarinex::server
