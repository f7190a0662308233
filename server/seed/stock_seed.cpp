/*
 * Writes the demo products, their barcodes and the pharmacies' stock, each through its own seeding
 * function. The barcode step relies on the catalogue's insertion order to match products to codes,
 * and the stock step reads the products back from the table. StockBuilder then gives each branch a
 * shuffled selection in which a line's position, not chance, decides whether it is made low,
 * expired, close to expiry, on promotion or without a price.
 */
#include "server/seed/stock_seed.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "server/seed/catalogue_data.h"
#include "server/seed/demo_stock_lines.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

namespace {

// The text "a;b" gives two parts and empty text none. An empty part between two separators is
// kept, but a separator at the very end adds nothing.
std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const auto cut = text.find(';');
    parts.emplace_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return parts;
}

// Empty text becomes [], the array form catalogueProducts expects when it reads strengths back.
std::string jsonList(std::string_view text) { return nlohmann::json(splitList(text)).dump(); }

class StockBuilder {
 public:
  StockBuilder(const std::vector<CatalogueProduct>& products, long long nowMs)
      : products_(products), now_(nowMs), random_(20240611) {}

  // `count` lines of randomly chosen products; the position of each line decides its story, so
  // every branch has some of each kind.
  void addBranch(const DemoBusiness& business, Id branchId, std::size_t count) {
    const std::vector<std::size_t> order = shuffledPositions(random_, products_.size());
    count = std::min(count, order.size());
    for (std::size_t i = 0; i < count; ++i) addLine(business.id, business.ownerId, branchId, products_[order[i]], i);
  }

  const std::vector<DemoStockLine>& lines() const { return lines_; }

 private:
  void addLine(Id businessId, Id creator, Id branchId, const CatalogueProduct& product, std::size_t position) {
    const long long alert = random_.between(5, 30);
    long long quantity = random_.between(alert + 5, 400);
    // With an alert level of 20 an ordinary line holds 25 to 400; positions 1, 13, 25 and so on
    // are redrawn between 0 and 19.
    if (position % 12 == 1) quantity = random_.between(0, alert - 1);  // low
    const long long desired = alert * random_.between(3, 8);

    // The logarithm is drawn evenly, so a cost between 15 and 150 shillings is as likely as one
    // between 150 and 1500.
    const double cost = std::exp(random_.real(std::log(15.0), std::log(3500.0)));
    const long long costCents = shopPriceCents(random_, cost);
    const long long sellingCents = shopPriceCents(random_, cost * random_.real(1.2, 1.6));
    const bool noPrice = position % 25 == 7;
    // Both position rules can meet, first at 157, and a line without a price cannot be on
    // promotion. For the amount, 10 percent of 23400 is 2340, cut to 2300; the least is 100 cents.
    const bool promotion = !noPrice && position % 9 == 4;
    // 5 to 15 percent off, in whole shillings.
    const long long promotionCents =
        promotion ? std::max<long long>(100, sellingCents * random_.between(5, 15) / 100 / 100 * 100) : 0;

    long long expiresInDays = random_.between(60, 900);
    if (position % 20 == 3) expiresInDays = -random_.between(5, 120);  // expired
    // This cannot override an expired line: the two rules leave remainders 0 and 3 on division by
    // 5, so no position meets both.
    if (position % 15 == 5) expiresInDays = random_.between(5, 45);    // expiring soon

    const bool taxable = random_.chance(0.25);
    DemoStockLine line;
    line.businessId = businessId;
    line.branchId = branchId;
    line.productId = product.id;
    line.quantity = quantity;
    line.alertQuantity = alert;
    line.desiredQuantity = desired;
    line.strength = demoStrength(random_, product);
    line.notificationPeriod = random_.between(1, 6);
    // A null price also keeps the line out of the seeded sales and the distributors' price
    // reference.
    line.sellingPriceCents = noPrice ? BulkValue(nullptr) : BulkValue(sellingCents);
    line.costPriceCents = costCents;
    line.promotionAmtCents = promotion ? BulkValue(promotionCents) : BulkValue(nullptr);
    line.taxRate = taxable ? BulkValue(16.0) : BulkValue(nullptr);
    line.expiryMs = demoExpiryMs(now_, expiresInDays);
    line.createdBy = creator;
    line.createdAt = now_;
    lines_.push_back(std::move(line));
  }

  const std::vector<CatalogueProduct>& products_;
  long long now_;
  DemoRandom random_;
  std::vector<DemoStockLine> lines_;
};
}  // namespace

void seedDemoCatalogue(ServerContext& context, Connection& connection, const DemoWorld&) {
  const long long now = context.clock.nowMs();
  std::vector<BulkRow> rows;
  for (const auto& entry : demoCatalogue()) {
    rows.push_back(BulkRow{std::string(entry.name), std::string(entry.brand), jsonList(entry.alternativeNames),
                           jsonList(entry.strengths), std::string(entry.packSize), now, now});
  }
  bulkInsert(connection, "products",
             {"name", "brand", "alternative_names", "strengths", "pack_size", "created_at", "modified_at"}, rows);
}

void seedDemoBarcodes(ServerContext& context, Connection& connection, const DemoWorld&) {
  // The catalogue step put the demo products in first, in catalogue order; a database seeded before
  // products had codes gets them here, once, as a new one does.
  std::vector<long long> ids;
  soci::rowset<soci::row> found = connection.sql().prepare << "SELECT id FROM products ORDER BY id";
  for (const auto& row : found) ids.push_back(RowReader(row).integer());
  const long long now = context.clock.nowMs();
  std::vector<BulkRow> barcodes;
  // Positions pair up with ids only while both exist, so products past the catalogue's length get
  // no demo code.
  for (std::size_t position = 0; position < std::min(ids.size(), demoCatalogue().size()); ++position)
    barcodes.push_back(BulkRow{ids[position], nullptr, demoBarcode(position), nullptr, now});
  bulkInsert(connection, "product_barcodes", {"product_id", "business_id", "code", "created_by", "created_at"},
             barcodes);
}

void seedDemoStock(ServerContext& context, Connection& connection, const DemoWorld& world) {
  const auto products = catalogueProducts(connection);
  StockBuilder stock(products, context.clock.nowMs());
  // The three calls share one generator, so changing a count here changes the lines of the
  // branches after it.
  stock.addBranch(world.pharmacy, world.pharmacy.mainBranchId, 160);
  stock.addBranch(world.pharmacy, world.westlandsBranchId, 100);
  stock.addBranch(world.otherPharmacy, world.otherPharmacy.mainBranchId, 40);
  insertStockLines(connection, stock.lines());
}

}  // namespace selvarinex::server
