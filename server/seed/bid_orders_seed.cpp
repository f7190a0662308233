/*
 * Fills the demo with bid orders of the main pharmacy branch, answered by two competing
 * distributors. It makes the second distributor if needed, chooses products from the first one's
 * catalogue, gives the second stock of them, and then plays out four orders from placing to
 * bidding, one as far as acceptance and closing. Each store is constructed with the moment its
 * step is meant to happen, which is how the history gets its past dates. One random generator with
 * a constant seed runs through all of it, so adding or moving a draw shifts the values that
 * follow.
 */
#include "server/seed/bid_orders_seed.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "server/auth/role_rules.h"
#include "server/common/clock.h"
#include "server/common/local_time.h"
#include "server/http/bid_acceptance.h"
#include "server/seed/demo_random.h"
#include "server/seed/demo_stock_lines.h"
#include "server/store/account_store.h"
#include "server/store/bid_store.h"
#include "server/store/order_stock_store.h"

namespace selvarinex::server {

namespace {
const char* const kSecondDistributorEmail = "owner@pwani.example";

// The demo's second real distributor, Pwani Medical Supplies, made on first use. Its owner signs in
// with the password of Medisource's owner, and is listed with it among the demo sign-ins.
DemoBusiness secondDistributor(ServerContext& context, Connection& connection, const DemoWorld& world) {
  DemoBusiness found;
  const std::string email = kSecondDistributorEmail;
  connection.sql() << "SELECT business_id, branch_id, id FROM users WHERE email_key = :email", soci::use(email), soci::into(found.id), soci::into(found.mainBranchId),
      soci::into(found.ownerId);
  // The distributor's ids are already filled in from the owner's row, so a repeated call creates
  // nothing.
  if (connection.sql().got_data()) return found;

  const long long now = context.clock.nowMs();
  AccountStore accounts(connection, now);
  const BusinessTimeZone zone = defaultTimeZone();
  found.id = accounts.createBusiness(NewBusiness{"Pwani Medical Supplies", std::string(business_types::kDistributor),
                                                 "Nyerere Avenue, Mombasa", "KENYA", "KES", zone.name,
                                                 zone.utcOffsetMinutes, -4.0612, 39.6700, false},
                                     std::nullopt);
  found.mainBranchId =
      accounts.createBranch(found.id, NewBranch{"Main", "Nyerere Avenue, Mombasa", true, -4.0612, 39.6700}, std::nullopt);
  // Copying the stored hash gives the new owner the same password without knowing it in plain
  // text.
  std::string passwordHash;
  connection.sql() << "SELECT password_hash FROM users WHERE id = :id", soci::use(world.distributor.ownerId),
      soci::into(passwordHash);
  found.ownerId = accounts.createUser(found.id, found.mainBranchId,
                                      NewUser{kSecondDistributorEmail, passwordHash, "Hassan", "Omar", "0788345678",
                                              true, {std::string(roles::kAll)}},
                                      std::nullopt);
  accounts.setBusinessCreator(found.id, found.ownerId);

  // The demo sign-ins file, when this database wrote one, lists the new owner with that password.
  const auto file = context.options.dataDir / "demo-accounts.txt";
  std::string password;
  {
    // If the file does not exist, the loop never runs, the password stays empty and no file is
    // created below.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(kSecondDistributorEmail, 0) == 0) return found;  // listed by an earlier, undone run
      const std::string medisource = "owner@medisource.example\t";
      if (line.rfind(medisource, 0) == 0)
        password = line.substr(medisource.size(), line.find('\t', medisource.size()) - medisource.size());
    }
  }
  if (!password.empty())
    std::ofstream(file, std::ios::app) << kSecondDistributorEmail << "\t" << password
                                        << "\tPwani Medical Supplies, owner (ALL)\n";
  return found;
}

// The unit price a distributor offers: around its catalogue price, VAT included, in whole shillings.
long long offeredCents(DemoRandom& random, const CatalogueEntry& entry, double low, double high) {
  // With a price of 10,000 cents, tax of 1,600 and a factor of 0.95, the product is 11,020 cents.
  // The whole-number division drops the odd 20, giving 11,000. The lower limit of 100 keeps very
  // cheap products from being offered at zero.
  const long long withVat = entry.priceCents + entry.unitTaxCents.value_or(0);
  return std::max<long long>(100, static_cast<long long>(static_cast<double>(withVat) * random.real(low, high)) / 100 * 100);
}

// One order to play out: how many days before now it was placed, how many products it asks for,
// and whether it was decided and closed.
struct PlannedOrder {
  int daysAgo;
  std::size_t items;
  bool closed;
};
}  // namespace

void seedDemoBidOrders(ServerContext& context, Connection& connection, const DemoWorld& world) {
  const long long now = context.clock.nowMs();
  DemoRandom random(20240615);
  const DemoBusiness second = secondDistributor(context, connection, world);

  // What Uzima Main runs short of, as far as Medisource sells it; other products of Medisource's
  // after those, so the demo has its bid orders however the stock seed fell.
  std::map<Id, CatalogueEntry> medisource;
  // Keyed by product for the lookups below; if a product came twice, emplace would keep its first
  // entry.
  for (auto& entry : OrderStockStore(connection, now).catalogue(world.distributor.id))
    medisource.emplace(entry.product.id, std::move(entry));
  std::vector<Id> products;
  std::map<Id, long long> wanted;
  for (const auto& row : BidStore(connection, now).reorder(world.pharmacy.id, world.pharmacy.mainBranchId)) {
    // Medisource bids on nearly every item, so a product outside its catalogue cannot be used.
    if (!medisource.count(row.product.id)) continue;
    products.push_back(row.product.id);
    // A desired 200 with 140 held asks for 60. With 250 held the difference is negative, and the
    // order falls back to 50.
    const long long missing = row.desiredQuantity.value_or(0) - row.held;
    wanted[row.product.id] = missing > 0 ? missing : 50;
  }
  // These fillers come after the real shortages, so the cut to the needed number drops them first.
  for (const auto& [id, entry] : medisource)
    if (!wanted.count(id)) {
      products.push_back(id);
      // A multiple of ten, from 20 to 200.
      wanted[id] = random.between(2, 20) * 10;
    }

  // The plans need 2 + 4 + 2 + 3 = 11 products in all. Changing an item count changes how many
  // products Medisource must sell for this seed to run.
  const std::vector<PlannedOrder> plans{{10, 2, true}, {6, 4, false}, {3, 2, false}, {1, 3, false}};
  std::size_t needed = 0;
  for (const auto& plan : plans) needed += plan.items;
  if (products.size() < needed) throw std::runtime_error("Medisource has too few products for the demo bid orders");
  products.resize(needed);

  // The second distributor stocks every product asked for, and a few more.
  std::vector<Id> stocked = products;
  // Adds at most 12 products that nobody asked for, so stocked ends with no more than 23. The
  // conditions stand in this order so that a chance is drawn only for products still eligible.
  for (const auto& [id, entry] : medisource)
    if (stocked.size() < needed + 12 && std::find(products.begin(), products.end(), id) == products.end() &&
        random.chance(0.1))
      stocked.push_back(id);
  std::vector<DemoStockLine> lines;
  for (const Id id : stocked) {
    const CatalogueEntry& entry = medisource.at(id);
    DemoStockLine line;
    line.businessId = second.id;
    line.branchId = second.mainBranchId;
    line.productId = id;
    // At least 200 units, so each line starts above its alert quantity of 100.
    line.quantity = random.between(40, 300) * 5;
    line.alertQuantity = 100;
    line.desiredQuantity = 800;
    line.strength = std::string();
    line.notificationPeriod = 3;
    // The selling price varies around the catalogue price while the cost is fixed at 80 per cent
    // of it. For 12,000 cents and a factor of 95, that is 11,400 against a cost of 9,600.
    line.sellingPriceCents = entry.priceCents * random.between(90, 110) / 100;
    line.costPriceCents = entry.priceCents * 8 / 10;
    line.promotionAmtCents = nullptr;
    // A product without unit tax in the catalogue gets no rate at all rather than a rate of zero.
    line.taxRate = entry.unitTaxCents ? BulkValue(16.0) : BulkValue(nullptr);
    line.expiryMs = demoExpiryMs(now, random.between(200, 600));
    line.createdBy = second.ownerId;
    line.createdAt = now - 30 * kDayMs;
    lines.push_back(std::move(line));
  }
  insertStockLines(connection, lines);

  // Runs on across the orders, so each takes the next stretch of products: positions 0-1, 2-5, 6-7
  // and 8-10.
  std::size_t next = 0;
  for (const auto& plan : plans) {
    // Counts from the start of the local day, so orders fall in working hours whatever time the
    // seed runs.
    const long long placedAt = localDayStartMs(now - plan.daysAgo * kDayMs, defaultTimeZone().utcOffsetMinutes) +
                               random.between(8, 16) * kHourMs;
    BidStore atPlacing(connection, placedAt);
    std::vector<NewBidItem> items;
    for (std::size_t i = 0; i < plan.items; ++i, ++next) items.push_back({products[next], wanted[products[next]]});
    const Id bidOrderId = atPlacing.placeOrder(world.pharmacy.id, world.pharmacy.mainBranchId, items, world.pharmacy.ownerId);

    // Bids come in over the following hours; the newest order's last item has none yet.
    const BidOrderPage page = atPlacing.oneOrder(bidOrderId);
    std::vector<Id> medisourceBids;
    for (std::size_t i = 0; i < page.orders.front().items.size(); ++i) {
      const BidItemRow& item = page.orders.front().items[i];
      if (plan.daysAgo == 1 && i + 1 == plan.items) continue;
      const CatalogueEntry& entry = medisource.at(item.product.id);
      // The cap matters for the newest order: placed yesterday at 16:00 with 20 hours added, a bid
      // would fall at noon today. If the seed runs at 09:00, it becomes 08:00, and the rival's bid
      // an hour later is still not in the future.
      const long long bidAt = std::min(now - kHourMs, placedAt + random.between(2, 20) * kHourMs);
      medisourceBids.push_back(BidStore(connection, bidAt).saveBid(item.id, world.distributor.id,
                                                                   offeredCents(random, entry, 0.95, 1.05),
                                                                   world.distributor.ownerId));
      // About one item in five has only Medisource's offer.
      if (random.chance(0.8))
        BidStore(connection, bidAt + kHourMs)
            .saveBid(item.id, second.id, offeredCents(random, entry, 0.9, 1.1), second.ownerId);
    }
    if (!plan.closed) continue;
    // The pharmacy took Medisource's offer on the first item and closed the order on the rest.
    Caller owner;
    owner.userId = world.pharmacy.ownerId;
    owner.businessId = world.pharmacy.id;
    // Two days lie beyond the latest possible bid, which comes 21 hours after placing, so the
    // decision follows all the offers.
    const long long decidedAt = placedAt + 2 * kDayMs;
    // The first bid belongs to the first item only because no item of this order was skipped. A
    // closed plan must therefore keep a bid on its first item, or front() would have nothing to
    // return.
    acceptBid(connection, decidedAt, owner, world.pharmacy.mainBranchId, medisourceBids.front(),
              defaultTimeZone().utcOffsetMinutes);
    BidStore(connection, decidedAt + kHourMs).close(bidOrderId, world.pharmacy.ownerId);
  }
}

}  // namespace selvarinex::server
