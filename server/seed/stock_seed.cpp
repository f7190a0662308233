#include "server/seed/stock_seed.h"
#include "server/common/clock.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "server/common/local_time.h"
#include "server/seed/catalogue_data.h"
#include "server/seed/demo_random.h"
#include "server/store/bulk_insert.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

namespace {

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

std::string jsonList(std::string_view text) { return nlohmann::json(splitList(text)).dump(); }

struct Product {
  Id id = 0;
  std::vector<std::string> strengths;
};

std::vector<Product> catalogueProducts(Connection& connection) {
  std::vector<Product> products;
  soci::rowset<soci::row> rows = (connection.sql().prepare << "SELECT id, strengths FROM products ORDER BY id");
  for (const auto& row : rows) {
    RowReader reader(row);
    Product product;
    product.id = reader.integer();
    const auto strengths = nlohmann::json::parse(reader.text(), nullptr, false);
    if (strengths.is_array())
      for (const auto& strength : strengths)
        if (strength.is_string()) product.strengths.push_back(strength.get<std::string>());
    products.push_back(std::move(product));
  }
  return products;
}

// A shilling price that looks like a shop's: whole shillings, sometimes fifty cents.
long long shopPriceCents(DemoRandom& random, double shillings) {
  long long cents = std::llround(shillings) * 100;
  if (cents >= 1000 && random.chance(0.2)) cents += 50;
  return std::max<long long>(cents, 500);
}

class StockBuilder {
 public:
  StockBuilder(const std::vector<Product>& products, long long nowMs) : products_(products), now_(nowMs), random_(20240611) {}

  // `count` lines of randomly chosen products; the position of each line decides its story, so
  // every branch has some of each kind.
  void addBranch(const DemoBusiness& business, Id branchId, std::size_t count) {
    std::vector<std::size_t> order(products_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random_.engine());
    count = std::min(count, order.size());
    for (std::size_t i = 0; i < count; ++i) addLine(business.id, business.ownerId, branchId, products_[order[i]], i);
  }

  const std::vector<BulkRow>& rows() const { return rows_; }

 private:
  void addLine(Id businessId, Id creator, Id branchId, const Product& product, std::size_t position) {
    const long long alert = random_.between(5, 30);
    long long quantity = random_.between(alert + 5, 400);
    if (position % 12 == 1) quantity = random_.between(0, alert - 1);  // low
    const long long desired = alert * random_.between(3, 8);

    const double cost = std::exp(random_.real(std::log(15.0), std::log(3500.0)));
    const long long costCents = shopPriceCents(random_, cost);
    const long long sellingCents = shopPriceCents(random_, cost * random_.real(1.2, 1.6));
    const bool noPrice = position % 25 == 7;
    const bool promotion = !noPrice && position % 9 == 4;
    // 5 to 15 percent off, in whole shillings.
    const long long promotionCents =
        promotion ? std::max<long long>(100, sellingCents * random_.between(5, 15) / 100 / 100 * 100) : 0;

    long long expiresInDays = random_.between(60, 900);
    if (position % 20 == 3) expiresInDays = -random_.between(5, 120);  // expired
    if (position % 15 == 5) expiresInDays = random_.between(5, 45);    // expiring soon
    const long long expiry = localDayStartMs(now_ + expiresInDays * kDayMs, defaultTimeZone().utcOffsetMinutes);

    const bool taxable = random_.chance(0.25);
    BulkValue strength = std::string();
    if (!product.strengths.empty())
      strength = product.strengths[static_cast<std::size_t>(
          random_.between(0, static_cast<long long>(product.strengths.size()) - 1))];

    rows_.push_back(BulkRow{businessId,
                            branchId,
                            product.id,
                            quantity,
                            alert,
                            desired,
                            strength,
                            random_.between(1, 6),
                            noPrice ? BulkValue(nullptr) : BulkValue(sellingCents),
                            costCents,
                            promotion ? 1LL : 0LL,
                            promotion ? BulkValue(promotionCents) : BulkValue(nullptr),
                            taxable ? 1LL : 0LL,
                            taxable ? BulkValue(16.0) : BulkValue(nullptr),
                            expiry,
                            creator,
                            now_,
                            creator,
                            now_});
  }

  const std::vector<Product>& products_;
  long long now_;
  DemoRandom random_;
  std::vector<BulkRow> rows_;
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

void seedDemoStock(ServerContext& context, Connection& connection, const DemoWorld& world) {
  const auto products = catalogueProducts(connection);
  StockBuilder stock(products, context.clock.nowMs());
  stock.addBranch(world.pharmacy, world.pharmacy.mainBranchId, 160);
  stock.addBranch(world.pharmacy, world.westlandsBranchId, 100);
  stock.addBranch(world.otherPharmacy, world.otherPharmacy.mainBranchId, 40);
  bulkInsert(connection, "stock",
             {"business_id", "branch_id", "product_id", "quantity", "alert_quantity", "desired_quantity", "strength",
              "notification_period", "selling_price_cents", "cost_price_cents", "promotion", "promotion_amt_cents",
              "is_taxable", "tax_rate", "expiry_date", "created_by", "created_at", "modified_by", "modified_at"},
             stock.rows());
}

}  // namespace selvarinex::server
