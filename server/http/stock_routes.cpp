// A branch's stock lines and the catalogue they are taken from.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/http/account_json.h"
#include "server/http/http_error.h"
#include "server/http/routes.h"
#include "server/http/shop_zone.h"
#include "server/http/stock_fields.h"
#include "server/http/stock_json.h"
#include "platform/gtin.h"
#include "server/store/account_store.h"
#include "server/store/barcode_store.h"
#include "server/store/catalogue_store.h"
#include "server/store/stock_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// The counter reads the stock to sell from it; only the stock roles change it.
constexpr std::string_view kStockReaders[] = {roles::kAll,   roles::kAdmin, roles::kManage,
                                              roles::kStock, roles::kSales, roles::kPos};
// One add request holds at most this many lines (a bulk upload of a whole shop fits).
constexpr std::size_t kMaxLinesPerAdd = 5000;

// Gives null instead of failing when the branch is not found, so the stock answer still goes out.
Json branchObject(Call& call, Id branchId) {
  const auto branch = AccountStore(call.db(), call.now()).branch(branchId);
  return branch ? branchJson(*branch, nullptr) : Json(nullptr);
}

// Looks the line up by id, business and branch together, so a line of another business or branch
// gets the same 404 as one that does not exist.
StockRow lineOrNotFound(Call& call, StockStore& stock) {
  auto line = stock.line(call.pathId(), call.caller().businessId, call.branchId());
  if (!line) throw HttpError::notFound("No such stock line");
  return *line;
}

void listStock(Call& call) {
  const Id branchId = call.branchId();
  const auto lines = StockStore(call.db(), call.now()).linesOf(call.caller().businessId, branchId);
  // The branch and the barcodes are fetched once for the whole list, not per line.
  call.replyJsonText(
      stockListAnswer(lines, branchObject(call, branchId), BarcodeStore(call.db()).seenBy(call.caller().businessId)));
}

// Reads and checks the whole list before writing anything: a refusal on the last element means
// that none of the lines is added.
void addStock(Call& call) {
  const Json body = call.jsonBody();
  if (!body.is_array() || body.empty()) throw HttpError::badRequest("The request body must be a list of stock lines");
  if (body.size() > kMaxLinesPerAdd)
    throw HttpError::badRequest("Too many stock lines in one request: " + std::to_string(body.size()) + ", at most " +
                                std::to_string(kMaxLinesPerAdd));
  const Id branchId = call.branchId();
  const int offset = shopZone(call).utcOffsetMinutes;

  std::vector<NewStockLine> lines;
  lines.reserve(body.size());
  CatalogueStore catalogue(call.db());
  std::map<Id, std::string> productNames;  // each product looked up once
  for (const auto& element : body) {
    // The id comes first because the name it leads to is needed to word the refusals of the other
    // fields.
    const Id product = productNamedBy(element);
    auto name = productNames.find(product);
    if (name == productNames.end()) {
      auto found = catalogue.nameOf(product);
      if (!found) throw HttpError::badRequest("Product " + std::to_string(product) + " is not in the catalogue");
      name = productNames.emplace(product, std::move(*found)).first;
    }
    lines.push_back(readNewStockLine(element, name->second, offset));
    // Naming a branch is optional. One that is named must be the working branch, which is the one
    // the lines are written to in either case.
    const auto named = branchNamedBy(element);
    if (named && *named != branchId)
      throw HttpError::badRequest("Stock can only be added to the branch you are working in");
  }

  // Opened only now, so that parsing and name lookups for up to 5000 lines do not lengthen the
  // transaction. The single commit after the loop makes the lines appear together.
  Transaction transaction(call.db());
  StockStore stock(call.db(), call.now());
  for (const auto& line : lines) stock.add(call.caller().businessId, branchId, line, call.caller().userId);
  transaction.commit();
  call.replyMessage("Stock added");
}

void changeStock(Call& call) {
  const Json body = call.jsonBody();
  if (!body.is_object()) throw HttpError::badRequest("The request body must be a JSON object");
  const int offset = shopZone(call).utcOffsetMinutes;
  Transaction transaction(call.db());
  StockStore stock(call.db(), call.now());
  // Read inside the transaction that saves it, so the sent keys are merged into the row as this
  // transaction sees it.
  StockRow line = lineOrNotFound(call, stock);
  applyStockChange(body, line, offset);
  stock.save(line, call.caller().userId);
  // The quantity has its own write, made only when the body carries the key. An edit of the price
  // alone therefore does not write back a count that sales may be changing.
  if (body.contains("quantity")) stock.setQuantity(line, call.caller().userId);
  transaction.commit();
  // Read again after the commit so the answer shows the row as stored. If another request has
  // removed it since, the merged copy is sent instead.
  const auto saved = stock.line(line.id, line.businessId, line.branchId);
  call.reply(stockJson(saved.value_or(line), branchObject(call, line.branchId)));
}

void deleteStock(Call& call) {
  Transaction transaction(call.db());
  StockStore stock(call.db(), call.now());
  // Loaded first so that a missing line ends in a 404 instead of a "Stock deleted" for nothing.
  const StockRow line = lineOrNotFound(call, stock);
  stock.remove(line.id, line.businessId, line.branchId, call.caller().userId);
  transaction.commit();
  call.replyMessage("Stock deleted");
}

void listProducts(Call& call) {
  // The catalogue is the same for each business, but the codes are those the caller's business
  // sees.
  call.replyJsonText(catalogueAnswer(CatalogueStore(call.db()).all(), BarcodeStore(call.db()).seenBy(call.caller().businessId)));
}

// Adds a code to a product for the caller's business. A code names one product among all a business
// sees, so a code the business or the catalogue already gave another product is refused, naming it;
// the same code on the same product again changes nothing.
void addBarcode(Call& call) {
  const Json body = call.jsonBody();
  const auto given = body.is_object() ? body.find("barcode") : body.end();
  // The kind of the body is tested first, so the iterator is read only when it points at a real
  // entry.
  if (!body.is_object() || given == body.end() || !given->is_string())
    throw HttpError::badRequest("The request body must be {\"barcode\": \"<digits>\"}");
  const std::string code = given->get<std::string>();
  if (const std::string refusal = platform::gtinRefusal(code); !refusal.empty()) throw HttpError::badRequest(refusal);
  const Id businessId = call.caller().businessId;
  // Looked up before the transaction: an unknown product ends in a 404 without opening one.
  const auto product = CatalogueStore(call.db()).product(call.pathId());
  if (!product) throw HttpError::notFound("Product " + std::to_string(call.pathId()) + " is not in the catalogue");

  // Lets a free code and a code already on this product pass, and throws for a code on another
  // product. It serves both the check before the insert and the one after a lost race.
  const auto refuseIfElsewhere = [&](const std::optional<BarcodeHolder>& holder) {
    if (holder && holder->productId != product->id)
      throw HttpError::badRequest("Barcode " + code + " is already on " + holder->productTitle + ", not on " +
                                  productTitle(product->name, product->brand));
  };
  try {
    // Declared inside the try block, so it has been closed by the time the handler runs its own
    // query.
    Transaction transaction(call.db());
    BarcodeStore store(call.db());
    const auto holder = store.holderOf(businessId, code);
    refuseIfElsewhere(holder);
    // With a holder left at this point the code is already on this very product, and a second
    // insert would break the unique index.
    if (!holder) store.add(product->id, businessId, code, call.caller().userId, call.now());
    transaction.commit();
  } catch (const soci::soci_error&) {
    // A request racing this one took the code first: the unique index refused the second insert.
    const auto holder = BarcodeStore(call.db()).holderOf(businessId, code);
    // No holder means the database error was not about a taken code, so the original error goes
    // on. If the racing request gave the code to this same product, the check below passes and the
    // request is answered as a success.
    if (!holder) throw;
    refuseIfElsewhere(holder);
  }
  Json answer = productJson(*product);
  // Read after the commit, so the new code is among those in the answer.
  putBarcodes(answer, BarcodeStore(call.db()).seenBy(businessId));
  call.reply(answer);
}
}  // namespace

// Reading the stock is open to the wider list of roles. The other routes, the catalogue listing
// included, ask for the roles that manage stock. The patterns admit digits only, and the handlers
// take that number through pathId().
void registerStockRoutes(Routes& routes) {
  routes.api.get("/stock", Access::anyRole(kStockReaders), listStock);
  routes.api.post("/stock", Access::anyRole(roles::kManageStock), addStock);
  routes.api.put(R"(/stock/(\d+))", Access::anyRole(roles::kManageStock), changeStock);
  routes.api.del(R"(/stock/(\d+))", Access::anyRole(roles::kManageStock), deleteStock);
  routes.api.get("/products/all", Access::anyRole(roles::kManageStock), listProducts);
  routes.api.post(R"(/products/(\d+)/barcodes)", Access::anyRole(roles::kManageStock), addBarcode);
}

}  // namespace selvarinex::server
