/*
 * Moves stock as trade orders proceed and works out what a supplier can offer. The supplier
 * queries share one definition of a sellable line and one selling order, so the price that offer()
 * and catalogue() show is that of the line take() draws on first. take() logs each portion in
 * order_stock_takes under the order line; giveBack() replays that log and then clears it.
 * receive() only adds units to a given branch and logs nothing. No transaction is opened here, so
 * a failure midway leaves the earlier writes to the one the caller holds.
 */
#include "server/store/order_stock_store.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "server/store/row_reader.h"
#include "server/store/stock_columns.h"
#include "server/store/stock_store.h"

namespace selvarinex::server {

namespace {
// A branch's sellable lines (binds: business, branch, now), and the order they are sold from.
const std::string kSellable =
    " FROM stock s JOIN products p ON p.id = s.product_id WHERE s.business_id = :business AND s.branch_id = :branch"
    " AND s.deleted_at IS NULL AND s.quantity > 0 AND (s.expiry_date IS NULL OR s.expiry_date > :now)";
// The CASE puts lines without an expiry last whatever way the engine sorts nulls, and the id
// settles equal dates, so repeated reads list the lines in the same order.
const std::string kFirstSoldFirst = "CASE WHEN s.expiry_date IS NULL THEN 1 ELSE 0 END, s.expiry_date, s.id";
// The supplier's sellable lines of one product (binds: business, branch, now, product).
const std::string kSellableLines = kSellable + " AND s.product_id = :product ORDER BY " + kFirstSoldFirst;

// In take(), the units a line holds when read; in giveBack(), the units once taken from it.
struct Take {
  Id stockId = 0;
  long long units = 0;
};

// VAT on one unit; none when the line is not taxed.
std::optional<long long> unitTaxCents(bool taxable, const std::optional<double>& rate, long long priceCents) {
  if (!taxable || !rate) return std::nullopt;
  // Rounded to the nearest cent, halves away from zero: 1999 cents at 7.5 percent is 149.925, so
  // 150.
  return std::llround(static_cast<double>(priceCents) * *rate / 100.0);
}
}  // namespace

// Should several branches be marked main, the lowest id wins, so offer(), catalogue() and take()
// settle on the same one.
std::optional<Id> OrderStockStore::mainBranch(Id businessId) {
  Id branchId = 0;
  connection_.sql() << "SELECT id FROM branches WHERE business_id = :business AND is_main = 1 ORDER BY id LIMIT 1",
      soci::use(businessId), soci::into(branchId);
  if (!connection_.sql().got_data()) return std::nullopt;
  return branchId;
}

std::optional<SupplierOffer> OrderStockStore::offer(Id supplierId, Id productId) {
  const auto branchId = mainBranch(supplierId);
  if (!branchId) return std::nullopt;
  std::optional<SupplierOffer> offer;
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT " + stockColumns("s") + ", " + productColumns("p") + kSellableLines,
       soci::use(supplierId), soci::use(*branchId), soci::use(now_), soci::use(productId));
  for (const auto& row : rows) {
    RowReader reader(row);
    const StockRow line = readStock(reader);
    // Rows come first-sold first, so the first one alone sets the price and VAT while every row
    // adds its units: 4 units at 500 cents followed by 10 at 550 give an offer of 14 units at 500.
    if (!offer) {
      offer = SupplierOffer{};
      offer->stockId = line.id;
      offer->productId = line.product.id;
      offer->productName = line.product.name;
      // May be none: the offer is still given, which lets a caller tell an unpriced product from
      // one out of stock. The VAT is then worked out on 0 and comes to 0.
      offer->priceCents = line.sellingPriceCents;
      offer->unitTaxCents = unitTaxCents(line.taxable, line.taxRate, line.sellingPriceCents.value_or(0)).value_or(0);
    }
    offer->availableUnits += line.quantity;
  }
  return offer;
}

std::vector<CatalogueEntry> OrderStockStore::catalogue(Id supplierId) {
  std::vector<CatalogueEntry> entries;
  const auto branchId = mainBranch(supplierId);
  if (!branchId) return entries;
  // One pass over the lines, each product's together and first-sold first: its first line sets the
  // price and VAT, as offer() reads them.
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT p.id, p.name, p.brand, p.alternative_names, p.strengths, p.pack_size,"
                                    " s.quantity, s.selling_price_cents, s.is_taxable, s.tax_rate" +
                                        kSellable + " ORDER BY p.name, p.id, " + kFirstSoldFirst,
       soci::use(supplierId), soci::use(*branchId), soci::use(now_));
  // A product whose first line has no price yet cannot be ordered, so it is left out whole.
  Id skipped = 0;
  for (const auto& row : rows) {
    RowReader reader(row);
    ProductRow product;
    product.id = reader.integer();
    product.name = reader.text();
    product.brand = reader.optionalText();
    product.alternativeNamesJson = reader.text();
    product.strengthsJson = reader.text();
    product.packSize = reader.optionalText();
    const long long units = reader.integer();
    const auto priceCents = reader.optionalInteger();
    const bool taxable = reader.flag();
    const auto taxRate = reader.optionalReal();
    if (product.id == skipped) continue;
    // Only the last entry has to be looked at, since sorting by p.id after the name keeps two
    // products of the same name from interleaving.
    if (!entries.empty() && entries.back().product.id == product.id) {
      entries.back().availableUnits += units;
      continue;
    }
    if (!priceCents) {
      skipped = product.id;
      continue;
    }
    entries.push_back({std::move(product), units, *priceCents, unitTaxCents(taxable, taxRate, *priceCents)});
  }
  return entries;
}

std::optional<std::string> OrderStockStore::productName(Id productId) {
  std::string name;
  connection_.sql() << "SELECT name FROM products WHERE id = :id", soci::use(productId), soci::into(name);
  if (!connection_.sql().got_data()) return std::nullopt;
  return name;
}

std::optional<long long> OrderStockStore::take(Id supplierId, Id productId, long long units, Id orderLineId,
                                               Id takenBy) {
  const auto branchId = mainBranch(supplierId);
  // Zero units available, not none: from this method none means that everything was taken.
  if (!branchId) return 0;
  // A concurrent step may take units between the read and the conditional write; the lines are
  // then read again, and the step is refused only when the units are really gone.
  constexpr int kAttempts = 8;
  // Kept across attempts: portions already taken and logged stay taken, and the next read only has
  // to cover the rest.
  long long left = units;
  for (int attempt = 0; left > 0; ++attempt) {
    std::vector<Take> lines;
    long long available = 0;
    {
      soci::rowset<soci::row> rows =
          (connection_.sql().prepare << "SELECT s.id, s.quantity" + kSellableLines, soci::use(supplierId),
           soci::use(*branchId), soci::use(now_), soci::use(productId));
      for (const auto& row : rows) {
        RowReader reader(row);
        Take line;
        line.stockId = reader.integer();
        line.units = reader.integer();
        available += line.units;
        lines.push_back(line);
      }
    }
    // Units taken so far plus those still there: with 10 asked, 4 taken and 3 found now, that is
    // 10 - 6 + 3 = 7. After eight rounds of writing, the ninth read ends the loop whatever it
    // finds.
    if (available < left || attempt == kAttempts) return units - left + available;

    for (const auto& line : lines) {
      const long long portion = std::min(left, line.units);
      soci::statement update =
          (connection_.sql().prepare << "UPDATE stock SET quantity = quantity - :take, modified_by = :by,"
                                        " modified_at = :at WHERE id = :id AND deleted_at IS NULL"
                                        " AND quantity >= :enough",
           soci::use(portion), soci::use(takenBy), soci::use(now_), soci::use(line.stockId), soci::use(portion));
      update.execute(true);
      // The quantity condition in the UPDATE keeps stock from going below zero. No row changed
      // means the line was deleted or holds too few units since the read, so the list is stale and
      // is read again.
      if (update.get_affected_rows() != 1) break;
      connection_.sql() << "INSERT INTO order_stock_takes (order_detail_id, stock_id, quantity)"
                           " VALUES (:line, :stock, :quantity)",
          soci::use(orderLineId), soci::use(line.stockId), soci::use(portion);
      left -= portion;
      // Without this stop, the lines left over would each log a take of 0 units.
      if (left == 0) break;
    }
  }
  return std::nullopt;
}

void OrderStockStore::giveBack(Id orderLineId, Id changedBy) {
  std::vector<Take> takes;
  {
    soci::rowset<soci::row> rows =
        (connection_.sql().prepare << "SELECT stock_id, quantity FROM order_stock_takes WHERE order_detail_id = :line"
                                      " ORDER BY id",
         soci::use(orderLineId));
    for (const auto& row : rows) {
      RowReader reader(row);
      Take take;
      take.stockId = reader.integer();
      take.units = reader.integer();
      takes.push_back(take);
    }
  }
  // Each take goes back to its own line with no look at its expiry, so units returned to a line
  // that has expired count there but are not sold.
  for (const auto& take : takes) {
    soci::statement back =
        (connection_.sql().prepare << "UPDATE stock SET quantity = quantity + :units, modified_by = :by,"
                                      " modified_at = :at WHERE id = :id AND deleted_at IS NULL",
         soci::use(take.units), soci::use(changedBy), soci::use(now_), soci::use(take.stockId));
    back.execute(true);
    if (back.get_affected_rows() == 1) continue;

    // The line was deleted meanwhile: the product's first live line of the same branch takes them.
    Id lineId = 0;
    // A deleted line stays in the table with deleted_at set, so its business, branch and product
    // can still be read.
    connection_.sql() << "SELECT s.id FROM stock s JOIN stock gone ON gone.id = :gone"
                         " WHERE s.business_id = gone.business_id AND s.branch_id = gone.branch_id"
                         " AND s.product_id = gone.product_id AND s.deleted_at IS NULL ORDER BY s.id LIMIT 1",
        soci::use(take.stockId), soci::into(lineId);
    if (connection_.sql().got_data()) {
      connection_.sql() << "UPDATE stock SET quantity = quantity + :units, modified_by = :by, modified_at = :at"
                           " WHERE id = :id",
          soci::use(take.units), soci::use(changedBy), soci::use(now_), soci::use(lineId);
      continue;
    }
    // No live line is left, so the deleted one is copied with its prices, VAT and expiry but only
    // the returned units; deleted_at is not among the copied columns.
    connection_.sql() << "INSERT INTO stock (business_id, branch_id, product_id, quantity, alert_quantity,"
                         " desired_quantity, strength, notification_period, selling_price_cents, cost_price_cents,"
                         " is_taxable, tax_rate, expiry_date, created_by, created_at, modified_by, modified_at)"
                         " SELECT business_id, branch_id, product_id, :units, alert_quantity, desired_quantity,"
                         " strength, notification_period, selling_price_cents, cost_price_cents, is_taxable, tax_rate,"
                         " expiry_date, :by, :at, :mby, :mat FROM stock WHERE id = :gone",
        soci::use(take.units), soci::use(changedBy), soci::use(now_), soci::use(changedBy), soci::use(now_),
        soci::use(take.stockId);
  }
  // With the log cleared, a second call for the same order line finds no takes and adds nothing.
  connection_.sql() << "DELETE FROM order_stock_takes WHERE order_detail_id = :line", soci::use(orderLineId);
}

void OrderStockStore::receive(Id businessId, Id branchId, Id productId, long long units, long long unitCostCents,
                              Id receivedBy) {
  Id lineId = 0;
  connection_.sql() << "SELECT id FROM stock WHERE business_id = :business AND branch_id = :branch"
                       " AND product_id = :product AND deleted_at IS NULL ORDER BY id LIMIT 1",
      soci::use(businessId), soci::use(branchId), soci::use(productId), soci::into(lineId);
  if (connection_.sql().got_data()) {
    // The existing line keeps its own cost, selling price and expiry; unitCostCents is used only
    // for a new line.
    connection_.sql() << "UPDATE stock SET quantity = quantity + :units, modified_by = :by, modified_at = :at"
                         " WHERE id = :id",
        soci::use(units), soci::use(receivedBy), soci::use(now_), soci::use(lineId);
    return;
  }
  NewStockLine line;
  line.productId = productId;
  line.quantity = units;
  line.costPriceCents = unitCostCents;
  StockStore(connection_, now_).add(businessId, branchId, line, receivedBy);
}

}  // namespace selvarinex::server
