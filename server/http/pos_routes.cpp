// The point of sale: placing a counter sale and the branch's sales history.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/account_json.h"
#include "server/http/event_messages.h"
#include "server/http/http_error.h"
#include "server/http/paging.h"
#include "server/http/pos_json.h"
#include "server/http/pos_sale.h"
#include "server/http/routes.h"
#include "server/http/sale_fingerprint.h"
#include "server/http/shop_zone.h"
#include "server/http/till_fields.h"
#include "server/metrics/service_metrics.h"
#include "server/store/account_store.h"
#include "server/store/sale_store.h"
#include "server/store/stock_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

std::string sellerName(Call& call) {
  const auto account = AccountStore(call.db(), call.now()).account(call.caller().userId);
  return account ? account->user.firstName + " " + account->user.lastName : std::string();
}

// When the sale was made: an expiry is judged against that moment. The shop's time zone, which names
// the day, is looked up only when a day is named.
struct SaleMoment {
  long long ms = 0;
  std::function<int()> utcOffsetMinutes;
};

// Expired medicine is not for sale: a line expired at the sale's moment refuses it. A till's sale made
// offline has already happened, so its expired lines are recorded and kept in `pastExpiry` (one entry
// per stock line) to tell the business, as a sale beyond the stock is.
void checkNotExpired(const StockRow& line, long long units, const SaleMoment& moment, bool soldOffline,
                     std::vector<SoldPastExpiry>& pastExpiry) {
  if (!line.expiryMs || *line.expiryMs > moment.ms) return;
  if (!soldOffline)
    throw HttpError::badRequest(line.product.name + " expired on " +
                                localDayText(*line.expiryMs, moment.utcOffsetMinutes()) + ": not for sale");
  for (auto& told : pastExpiry)
    if (told.stockId == line.id) {
      told.units += units;
      return;
    }
  pastExpiry.push_back({line.id, line.product.name, units, *line.expiryMs});
}

// Each line must be a line of this branch, of the product named, at the price the counter charges
// now, and not expired (see checkNotExpired). Gives the lines to record.
std::vector<NewSaleLine> checkedAgainstStock(const SaleRequest& request, StockStore& stock, Id businessId,
                                             Id branchId, const SaleMoment& moment,
                                             std::vector<SoldPastExpiry>& pastExpiry) {
  std::vector<NewSaleLine> lines;
  for (const auto& wanted : request.lines) {
    const auto line = stock.line(wanted.stockId, businessId, branchId);
    if (!line)
      throw HttpError::badRequest("An item in the cart (stock line " + std::to_string(wanted.stockId) +
                                  ") is not in this branch's stock");
    const std::string& name = line->product.name;
    if (wanted.productId && *wanted.productId != line->product.id)
      throw HttpError::badRequest("An item in the cart does not match the stock line of " + name);
    checkSaleLine(wanted, name);
    checkNotExpired(*line, wanted.quantity, moment, request.soldOffline, pastExpiry);
    const auto price = line->counterPriceCents();
    if (!price) throw HttpError::badRequest(name + " has no selling price");
    if (*price != wanted.itemPriceCents)
      throw HttpError::badRequest("The price of " + name + " is now " + shillings(*price) + ", not " +
                                  shillings(wanted.itemPriceCents) + "; refresh the stock and try again");
    lines.push_back({line->id, line->product.id, wanted.quantity, wanted.itemPriceCents, wanted.totalPriceCents});
  }
  return lines;
}

// Takes the units off in stock-line order, so two sales of the same lines always lock them in the
// same order. Each take is conditional: a line without enough units refuses the whole sale.
void takeUnits(const std::vector<NewSaleLine>& lines, StockStore& stock, Id businessId, Id branchId, Id sellerId) {
  std::map<Id, long long> units;
  for (const auto& line : lines) units[line.stockId] += line.quantity;
  for (const auto& [stockId, quantity] : units) {
    if (!stock.takeUnits(stockId, businessId, branchId, quantity, sellerId)) {
      const auto line = stock.line(stockId, businessId, branchId);
      if (!line) throw HttpError::badRequest("An item in the cart is no longer in this branch's stock");
      throw HttpError::badRequest("Only " + std::to_string(line->quantity) + " of " + line->product.name + " left");
    }
  }
}

// Takes what the shelf holds for a till's sale, whose goods left the counter long ago: a stock line
// sold meanwhile stops at zero and the sale's lines record what it lacked. The units there were go to
// the earliest lines of that stock line; the later ones carry the shortfall.
void takeWhatIsLeft(std::vector<NewSaleLine>& lines, StockStore& stock, Id businessId, Id branchId, Id sellerId) {
  std::map<Id, long long> units;
  for (const auto& line : lines) units[line.stockId] += line.quantity;
  for (const auto& [stockId, quantity] : units) {
    const auto shortfall = stock.takeUnitsUpTo(stockId, businessId, branchId, quantity, sellerId);
    if (!shortfall) throw HttpError::badRequest("An item in the cart is no longer in this branch's stock");
    long long available = quantity - *shortfall;
    for (auto& line : lines) {
      if (line.stockId != stockId) continue;
      const long long taken = std::min(available, line.quantity);
      line.shortfall = line.quantity - taken;
      available -= taken;
    }
  }
}

// The answer to a recorded sale. A till's later delivery of the same sale gets these very bytes.
Json soldAnswer(Id saleId) { return Json{{"message", "Sold"}, {"id", saleId}}; }

// A sale the till sent before is answered as it was the first time; its id with another sale is refused.
void answerRecorded(Call& call, const TillSale& recorded, const NewSale& sale) {
  if (recorded.requestDigest != sale.requestDigest.value_or(""))
    throw HttpError::conflict("The sale " + sale.clientSaleId.value_or("") + " was already recorded as sale #" +
                              std::to_string(recorded.saleId) +
                              " with other items or amounts; a new sale needs a new client_sale_id");
  call.reply(soldAnswer(recorded.saleId));
}

// One transaction; none when the sale's till id was recorded meanwhile (and nothing written).
std::optional<Id> recordSale(Call& call, const SaleRequest& request, NewSale& sale, const SaleMoment& moment) {
  Transaction transaction(call.db());
  SaleStore sales(call.db(), call.now());
  // The sale is opened first: a second delivery of it stops here, before it judges a stock its twin
  // is changing.
  const auto saleId = sales.open(sale);
  if (!saleId) return std::nullopt;
  StockStore stock(call.db(), call.now());
  std::vector<SoldPastExpiry> pastExpiry;
  sale.lines = checkedAgainstStock(request, stock, sale.businessId, sale.branchId, moment, pastExpiry);
  checkSaleSums(request);
  // An online sale beyond the shelf is refused; a sale the till completed offline is a fact to record.
  if (request.soldOffline)
    takeWhatIsLeft(sale.lines, stock, sale.businessId, sale.branchId, sale.soldBy);
  else
    takeUnits(sale.lines, stock, sale.businessId, sale.branchId, sale.soldBy);
  sales.addLines(*saleId, sale);
  EventMessages messages(call.db(), call.now());
  messages.stockLowAfterSale(*saleId);
  messages.soldBeyondStock(*saleId);
  if (!pastExpiry.empty()) messages.soldPastExpiry(*saleId, sale.branchId, moment.utcOffsetMinutes(), pastExpiry);
  transaction.commit();
  return saleId;
}

void placeSale(Call& call) {
  const SaleRequest request = readSaleRequest(call.jsonBody());
  const Caller& caller = call.caller();
  const Id branchId = call.branchId();

  NewSale sale;
  sale.businessId = caller.businessId;
  sale.branchId = branchId;
  sale.soldBy = caller.userId;
  sale.placedBy = sellerName(call);
  sale.discountCents = request.discountCents;
  sale.paymentAmountCents = request.paymentAmountCents;
  sale.paymentStatus = request.paymentStatus;
  sale.paymentMethod = request.paymentMethod;
  sale.paymentRef = request.paymentRef;
  sale.soldAtMs = request.soldAtMs;

  if (request.clientSaleId) {
    sale.clientSaleId = request.clientSaleId;
    sale.requestDigest = saleFingerprint(request, branchId);
    // A retry is answered before anything is judged again: the stock, prices and clock have moved on
    // since the first delivery, and its answer stands.
    if (const auto recorded = SaleStore(call.db(), call.now()).tillSale(caller.businessId, *sale.clientSaleId))
      return answerRecorded(call, *recorded, sale);
  }
  const SaleMoment moment{request.soldAtMs.value_or(call.now()), [&call] { return shopZone(call).utcOffsetMinutes; }};
  if (request.soldAtMs) checkSoldAt(*request.soldAtMs, call.now(), moment.utcOffsetMinutes());

  if (const auto saleId = recordSale(call, request, sale, moment)) {
    call.context.metrics.saleRecorded();
    return call.reply(soldAnswer(*saleId));
  }
  // Another delivery of this sale recorded it between the look above and the opening.
  const auto recorded = SaleStore(call.db(), call.now()).tillSale(caller.businessId, sale.clientSaleId.value_or(""));
  if (!recorded) throw std::runtime_error("a till's sale id is taken, but no sale holds it");
  answerRecorded(call, *recorded, sale);
}

void listSales(Call& call) {
  const Caller& caller = call.caller();
  const Id branchId = call.branchId();
  AccountStore accounts(call.db(), call.now());
  const auto business = accounts.business(caller.businessId);
  const auto branch = accounts.branch(branchId);
  const Json branchObject = branch ? branchJson(*branch, business ? &*business : nullptr) : Json(nullptr);
  const int offset = shopZone(call).utcOffsetMinutes;
  const PageRequest page = pageRequest(call);

  const auto sales = SaleStore(call.db(), call.now()).latest(caller.businessId, branchId, page.limit, page.before);
  call.replyJsonText(salesAnswer(sales, branchObject, offset));
}
}  // namespace

void registerPosRoutes(Routes& routes) {
  routes.api.post("/pos/place", Access::anyRole(roles::kPosRoles), placeSale);
  routes.api.get("/pos", Access::anyRole(roles::kPosRoles), listSales);
}

}  // namespace selvarinex::server
