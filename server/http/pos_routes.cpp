// The point of sale: placing a counter sale and the branch's sales history.

#include <algorithm>
#include <map>

#include "server/common/money.h"
#include "server/http/account_json.h"
#include "server/http/event_messages.h"
#include "server/http/http_error.h"
#include "server/http/paging.h"
#include "server/http/pos_json.h"
#include "server/http/pos_sale.h"
#include "server/http/routes.h"
#include "server/http/shop_zone.h"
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

// Each line must be a line of this branch, of the product named, at the price the counter charges
// now. Gives the lines to record.
std::vector<NewSaleLine> checkedAgainstStock(const SaleRequest& request, StockStore& stock, Id businessId,
                                             Id branchId) {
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

  Transaction transaction(call.db());
  StockStore stock(call.db(), call.now());
  sale.lines = checkedAgainstStock(request, stock, caller.businessId, branchId);
  checkSaleSums(request);
  takeUnits(sale.lines, stock, caller.businessId, branchId, caller.userId);
  const Id saleId = SaleStore(call.db(), call.now()).record(sale);
  EventMessages(call.db(), call.now()).stockLowAfterSale(saleId);
  transaction.commit();
  call.reply(Json{{"message", "Sold"}, {"id", saleId}});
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

  Json answer = Json::array();
  for (const auto& sale : SaleStore(call.db(), call.now()).latest(caller.businessId, branchId, page.limit, page.before))
    answer.push_back(saleJson(sale, branchObject, offset));
  call.reply(answer);
}
}  // namespace

void registerPosRoutes(Routes& routes) {
  routes.api.post("/pos/place", Access::anyRole(roles::kPosRoles), placeSale);
  routes.api.get("/pos", Access::anyRole(roles::kPosRoles), listSales);
}

}  // namespace selvarinex::server
