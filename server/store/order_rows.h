#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/account_rows.h"
#include "server/store/sale_rows.h"

namespace selvarinex::server {

// An order between businesses, to record. Amounts in cents, already checked against the supplier's
// offer. `stockId` is the supplier's line the price was read from.
struct NewTradeLine {
  Id stockId = 0;
  Id productId = 0;
  long long quantity = 0;
  long long itemPriceCents = 0;
  long long unitTaxCents = 0;
  long long totalPriceCents = 0;
};

struct NewTradeOrder {
  Id businessId = 0;  // the ordering business (ordered_by) and its branch, where the goods go
  Id branchId = 0;
  Id supplierId = 0;  // ordered_to
  Id placedBy = 0;
  std::string placedByName;
  long long paymentAmountCents = 0;
  std::string paymentMethod;
  std::string paymentRef;
  std::string deliveryDate;
  std::string deliveryPeriod;
  std::string deliveryType;
  std::optional<std::string> deliveryAddress;
  std::vector<NewTradeLine> lines;
};

// A recorded order for an answer: the fields it shares with a counter sale, and the trade's own.
struct TradeOrderRow {
  SaleRow record;
  Id branchId = 0;
  Id orderedBy = 0;
  Id orderedTo = 0;
  std::optional<std::string> deliveryDate;
  std::optional<std::string> deliveryStatus;
  std::optional<std::string> deliveryType;
  std::optional<std::string> deliveryAddress;
};

// Orders with the businesses and branches they name, each read once for the whole answer.
struct TradeOrderPage {
  std::vector<TradeOrderRow> orders;
  std::map<Id, BusinessRow> businesses;
  std::map<Id, BranchRow> branches;
};

// One line as the steps of the life cycle work on it.
struct TradeLineState {
  Id id = 0;
  Id productId = 0;
  std::string productName;
  long long quantity = 0;         // what the supplier supplies
  long long orderedQuantity = 0;  // what was ordered
  long long itemPriceCents = 0;
  long long unitTaxCents = 0;
  std::optional<std::string> status;
};

struct TradeOrderState {
  Id id = 0;
  Id branchId = 0;
  Id orderedBy = 0;
  Id orderedTo = 0;
  std::string status;
  std::optional<std::string> deliveryStatus;
  std::vector<TradeLineState> lines;  // by id
};

// A status change, made only while the order still has `from` (and, when given, that delivery
// status). Optional fields are left as they are when not given.
struct TradeStatusChange {
  std::string from;
  std::string to;
  std::optional<std::string> deliveryStatusFrom;
  std::optional<std::string> deliveryStatus;
  std::optional<long long> paymentAmountCents;
  std::optional<long long> deliveredAt;
};

// What a supplier's main branch offers of one product: the line it sells from first (first expiry
// first, among unexpired lines with units), its price before VAT, the VAT per unit, and the units of
// all its unexpired lines.
struct SupplierOffer {
  Id stockId = 0;
  Id productId = 0;
  std::string productName;
  std::optional<long long> priceCents;  // none when the line has no selling price
  long long unitTaxCents = 0;
  long long availableUnits = 0;
};

}  // namespace selvarinex::server
