/*
 * Builds wholesale stock for the two distributors' main branches in memory and writes it in one
 * batch. Each product's price starts from the lowest price in the two demo pharmacies' stock, or
 * from a random range when they have none, so pharmacy stock has to be seeded earlier. One
 * generator with a fixed seed serves both branches, which makes the second branch's values depend
 * on the draws made for the first.
 */
#include "server/seed/distributor_stock_seed.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "server/seed/demo_stock_lines.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

namespace {
// The lowest price a demo pharmacy asks for each product (promotions included): a supplier sells
// below it, or the pharmacy would have nothing to earn.
std::map<Id, long long> lowestPharmacyPrices(Connection& connection, const DemoWorld& world) {
  // The minimum is taken after promotions: lines at 12000 with 1000 off and at 11500 give 11000.
  // Products without a priced line get no entry, which pricesOf takes as unknown.
  std::map<Id, long long> prices;
  soci::rowset<soci::row> rows =
      (connection.sql().prepare << "SELECT product_id, MIN(selling_price_cents - CASE WHEN promotion = 1"
                                   " THEN COALESCE(promotion_amt_cents, 0) ELSE 0 END) FROM stock"
                                   " WHERE business_id IN (:pharmacy, :other) AND selling_price_cents IS NOT NULL"
                                   " GROUP BY product_id",
       soci::use(world.pharmacy.id), soci::use(world.otherPharmacy.id));
  for (const auto& row : rows) {
    RowReader reader(row);
    const Id product = reader.integer();
    prices[product] = reader.integer();
  }
  return prices;
}

class SupplierStockBuilder {
 public:
  // The product list is held by reference and has to outlive the builder; the price map is moved
  // in.
  SupplierStockBuilder(const std::vector<CatalogueProduct>& products, std::map<Id, long long> pharmacyPrices,
                       long long nowMs)
      : products_(products), pharmacyPrices_(std::move(pharmacyPrices)), now_(nowMs), random_(20240613) {}

  // `count` products, each in one line or, for about a third, two with different expiries; the
  // first `expired` products also keep a line that has expired, which orders and listings skip.
  void addBranch(const DemoBusiness& business, std::size_t count, std::size_t expired, long long minQuantity,
                 long long maxQuantity) {
    // Walking a shuffled list from the front gives distinct products, at most as many as the
    // catalogue holds.
    const std::vector<std::size_t> order = shuffledPositions(random_, products_.size());
    count = std::min(count, order.size());
    for (std::size_t i = 0; i < count; ++i) {
      const CatalogueProduct& product = products_[order[i]];
      // Prices are drawn once per product, so all its lines here share price, cost and tax
      // whatever their expiry.
      const Prices prices = pricesOf(product.id);
      // At most 540 days leaves room for the second line, whose range then starts at 600 and ends
      // at 730.
      const long long firstExpiry = random_.between(90, 540);
      addLine(business, product, prices, firstExpiry, random_.between(minQuantity, maxQuantity));
      if (random_.chance(0.33))
        addLine(business, product, prices, random_.between(firstExpiry + 60, 730),
                random_.between(minQuantity, maxQuantity));
      // A negative day count puts the expiry 10 to 60 days in the past.
      if (i < expired) addLine(business, product, prices, -random_.between(10, 60), random_.between(20, 120));
    }
  }

  const std::vector<DemoStockLine>& lines() const { return lines_; }

 private:
  struct Prices {
    long long sellingCents = 0;
    long long costCents = 0;
    bool taxable = false;
  };

  Prices pricesOf(Id productId) {
    const auto pharmacy = pharmacyPrices_.find(productId);
    // A pharmacy price of 10000 cents gives 65 to 80 shillings. Without one, drawing the logarithm
    // evenly between 12 and 2500 shillings favours cheap products over dear ones.
    const double shillings = pharmacy != pharmacyPrices_.end()
                                 ? static_cast<double>(pharmacy->second) / 100.0 * random_.real(0.65, 0.8)
                                 : std::exp(random_.real(std::log(12.0), std::log(2500.0)));
    Prices prices;
    prices.sellingCents = shopPriceCents(random_, shillings);
    prices.costCents = shopPriceCents(random_, static_cast<double>(prices.sellingCents) / 100.0 * random_.real(0.8, 0.9));
    // The five-shilling minimum can lift the cost up to the selling price: 500 cents times 0.8 is
    // 400, raised to 500. This line rules out a cost above it.
    prices.costCents = std::min(prices.costCents, prices.sellingCents);
    prices.taxable = random_.chance(0.3);
    return prices;
  }

  void addLine(const DemoBusiness& business, const CatalogueProduct& product, const Prices& prices,
               long long expiresInDays, long long quantity) {
    DemoStockLine line;
    line.businessId = business.id;
    line.branchId = business.mainBranchId;
    line.productId = product.id;
    line.quantity = quantity;
    line.alertQuantity = random_.between(50, 200);
    line.desiredQuantity = line.alertQuantity * random_.between(4, 10);
    line.strength = demoStrength(random_, product);
    line.notificationPeriod = random_.between(2, 6);
    line.sellingPriceCents = prices.sellingCents;
    line.costPriceCents = prices.costCents;
    line.promotionAmtCents = nullptr;
    line.taxRate = prices.taxable ? BulkValue(16.0) : BulkValue(nullptr);
    line.expiryMs = demoExpiryMs(now_, expiresInDays);
    line.createdBy = business.ownerId;
    line.createdAt = now_;
    lines_.push_back(std::move(line));
  }

  const std::vector<CatalogueProduct>& products_;
  std::map<Id, long long> pharmacyPrices_;
  long long now_;
  DemoRandom random_;
  std::vector<DemoStockLine> lines_;
};
}  // namespace

void seedDemoDistributorStock(ServerContext& context, Connection& connection, const DemoWorld& world) {
  const auto products = catalogueProducts(connection);
  SupplierStockBuilder stock(products, lowestPharmacyPrices(connection, world), context.clock.nowMs());
  stock.addBranch(world.distributor, 200, 2, 200, 3000);
  stock.addBranch(world.testDistributor, 25, 0, 50, 400);
  insertStockLines(connection, stock.lines());
}

}  // namespace selvarinex::server
