#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/account_rows.h"
#include "server/store/stock_rows.h"

namespace selvarinex::server {

// A counter sale to record. Amounts in cents, already checked against the stock and each other.
struct NewSaleLine {
  Id stockId = 0;
  Id productId = 0;
  long long quantity = 0;
  long long itemPriceCents = 0;
  long long totalPriceCents = 0;
  long long shortfall = 0;  // units the line sold beyond what its stock line held
};

struct NewSale {
  Id businessId = 0;
  Id branchId = 0;
  Id soldBy = 0;
  std::string placedBy;
  long long discountCents = 0;
  long long paymentAmountCents = 0;
  std::string paymentStatus;
  std::string paymentMethod;
  std::string paymentRef;
  std::optional<long long> soldAtMs;  // the till's moment of the sale; the moment it is recorded otherwise
  std::optional<std::string> clientSaleId;
  std::optional<std::string> requestDigest;  // of the request that recorded a till's sale
  std::vector<NewSaleLine> lines;
};

// A sale a till recorded under its own id, and the digest of the request that recorded it.
struct TillSale {
  Id saleId = 0;
  std::string requestDigest;
};

// A stock line a sale took more units from than it held.
struct SaleShortfall {
  Id businessId = 0;
  std::string productName;
  std::string branchName;
  long long units = 0;
};

struct SaleLineRow {
  Id id = 0;
  long long quantity = 0;
  long long itemPriceCents = 0;
  long long totalPriceCents = 0;
  std::optional<std::string> status;
  Audit audit;
  StockRow stock;  // the line sold from, as it is now
};

// A recorded sale with its lines; `sellerName` is the name of the user who recorded it.
struct SaleRow {
  Id id = 0;
  std::string orderType;
  std::optional<std::string> orderStatus;
  long long orderDateMs = 0;
  long long paymentAmountCents = 0;
  long long discountCents = 0;
  std::optional<std::string> paymentStatus;
  std::optional<std::string> paymentMethod;
  std::optional<std::string> paymentRef;
  std::optional<long long> paymentDateMs;
  std::optional<std::string> sellerName;
  std::optional<std::string> modifierName;
  Audit audit;
  std::vector<SaleLineRow> lines;
};

struct SalesTotal {
  long long cents = 0;
  long long count = 0;
};

// Sales of one local day: the day as days since 1970-01-01 (shop time), their total and count.
struct DaySales {
  long long day = 0;
  long long cents = 0;
  long long count = 0;
};

}  // namespace selvarinex::server
