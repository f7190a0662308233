#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"
#include "server/store/order_rows.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

// One product of a supplier's catalogue: what offer() would answer for it.
struct CatalogueEntry {
  ProductRow product;  // without its audit
  long long availableUnits = 0;
  long long priceCents = 0;
  std::optional<long long> unitTaxCents;  // none when the product is not taxed
};

// Stock that moves with an order's goods. A supplier sells from its main branch, first expiry first
// (lines without an expiry last), never from an expired or deleted line. Callers run these inside
// the transaction of the order's step.
class OrderStockStore {
 public:
  OrderStockStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  // None when the supplier's main branch holds no unexpired line of the product with units.
  std::optional<SupplierOffer> offer(Id supplierId, Id productId);
  std::optional<std::string> productName(Id productId);
  // Every product offer() would answer for, with its figures, by name: one query, however large.
  // Products whose first line has no price yet are left out, since they cannot be ordered.
  std::vector<CatalogueEntry> catalogue(Id supplierId);

  // Takes `units` off the supplier's lines of the product, first expiry first, and records each take
  // against the order line. When they are not all there, gives the units available and the caller
  // refuses the step (its rollback undoes any take already made).
  std::optional<long long> take(Id supplierId, Id productId, long long units, Id orderLineId, Id takenBy);

  // Puts every unit taken for the order line back where it came from; a line deleted since gets
  // them onto the product's first live line of the main branch, or a new line like it.
  void giveBack(Id orderLineId, Id changedBy);

  // Puts delivered units into a branch: onto its first live line of the product, or a new line
  // costing `unitCostCents` with no selling price yet.
  void receive(Id businessId, Id branchId, Id productId, long long units, long long unitCostCents, Id receivedBy);

 private:
  std::optional<Id> mainBranch(Id businessId);

  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
