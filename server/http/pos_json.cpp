/*
 * Turns sale records into JSON in two ways: saleJson builds a tree for a single sale, and
 * writeSale streams text into a long answer. Both must give the same keys in the same order, so a
 * change to one side's helpers (putNamedAudit, lineJson) belongs in the other's (writeNamedAudit,
 * writeLine) as well. writeSale also serves orders between businesses when it is given TradeParts.
 * salesAnswer wraps it for a whole page of sales.
 */
#include "server/http/pos_json.h"

#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/answer_json.h"
#include "server/http/stock_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// A sale and its lines name who wrote them as text (the seller's name is what the history shows), each
// with its own times.
void putNamedAudit(Json& json, const SaleRow& sale, const Audit& audit) {
  // The names come from the sale even when `audit` belongs to a line; only the times differ from
  // line to line.
  json["createdBy"] = orNull(sale.sellerName);
  json["createdDate"] = audit.createdAt;
  json["lastModifiedBy"] = orNull(sale.modifierName);
  json["lastModifiedDate"] = audit.modifiedAt;
}

void writeNamedAudit(JsonStream& out, const SaleRow& sale, const Audit& audit) {
  out.key("createdBy").orNull(sale.sellerName);
  out.key("createdDate").integer(audit.createdAt);
  out.key("lastModifiedBy").orNull(sale.modifierName);
  out.key("lastModifiedDate").integer(audit.modifiedAt);
}

// ordered_json keeps keys in the order they are set, so moving an assignment here changes the
// answer's text.
Json lineJson(const SaleLineRow& line, const SaleRow& sale) {
  Json json = Json::object();
  putNamedAudit(json, sale, line.audit);
  json["id"] = line.id;
  json["quantity"] = line.quantity;
  json["item_price"] = centsToJson(line.itemPriceCents);
  json["total_price"] = centsToJson(line.totalPriceCents);
  json["status"] = orNull(line.status);
  // The sale names its branch once; its stock lines need not repeat it.
  json["stocks"] = Json::array({stockJson(line.stock, nullptr)});
  json["stock_transfer"] = nullptr;
  return json;
}

void writeLine(JsonStream& out, const SaleLineRow& line, const SaleRow& sale, bool supplierFiguresHidden) {
  out.beginObject();
  writeNamedAudit(out, sale, line.audit);
  out.key("id").integer(line.id);
  out.key("quantity").integer(line.quantity);
  out.key("item_price").money(line.itemPriceCents);
  out.key("total_price").money(line.totalPriceCents);
  out.key("status").orNull(line.status);
  out.key("stocks").beginArray();
  // The branch is passed as the JSON text null, the streamed counterpart of the nullptr given to
  // stockJson.
  writeStock(out, line.stock, "null", supplierFiguresHidden);
  out.endArray();
  out.key("stock_transfer").null();
  out.endObject();
}

// Bytes per sale line, to reserve the answer at once.
constexpr std::size_t kSaleLineBytes = 1200;
}  // namespace

// Counter sales only: the delivery fields and both parties are fixed nulls, kept so that the
// record has the same keys as an order.
Json saleJson(const SaleRow& sale, const Json& branch, int utcOffsetMinutes) {
  Json json = Json::object();
  putNamedAudit(json, sale, sale.audit);
  json["id"] = sale.id;
  json["order_date"] = localDateTime(sale.orderDateMs, utcOffsetMinutes);
  json["order_status"] = orNull(sale.orderStatus);
  json["order_type"] = sale.orderType;
  json["payment_amount"] = centsToJson(sale.paymentAmountCents);
  json["discount"] = centsToJson(sale.discountCents);
  json["payment_status"] = orNull(sale.paymentStatus);
  json["payment_type"] = orNull(sale.paymentMethod);
  json["payment_date"] = orNull(sale.paymentDateMs);
  json["payment_ref"] = orNull(sale.paymentRef);
  json["delivery_date"] = nullptr;
  json["delivery_status"] = nullptr;
  json["delivery_type"] = nullptr;
  json["delivery_address"] = nullptr;
  Json lines = Json::array();
  for (const auto& line : sale.lines) lines.push_back(lineJson(line, sale));
  json["orderDetails"] = std::move(lines);
  json["branch"] = branch;
  // A counter customer is nobody on record.
  json["ordered_by"] = nullptr;
  json["ordered_to"] = nullptr;
  return json;
}

}  // namespace selvarinex::server

namespace selvarinex::server {

void writeSale(JsonStream& out, const SaleRow& sale, std::string_view branch, int utcOffsetMinutes,
               const TradeParts* trade) {
  // Writes the value for the key written just before it, so each call must directly follow its
  // out.key. A counter sale gets null, an order the named member of its row.
  const auto tradeField = [&](const std::optional<std::string> TradeOrderRow::*field) {
    trade ? out.orNull(trade->order.*field) : out.null();
  };
  out.beginObject();
  writeNamedAudit(out, sale, sale.audit);
  out.key("id").integer(sale.id);
  out.key("order_date").text(localDateTime(sale.orderDateMs, utcOffsetMinutes));
  out.key("order_status").orNull(sale.orderStatus);
  out.key("order_type").text(sale.orderType);
  out.key("payment_amount").money(sale.paymentAmountCents);
  // For an order the key is left out altogether, not written as null.
  if (!trade) out.key("discount").money(sale.discountCents);
  out.key("payment_status").orNull(sale.paymentStatus);
  out.key("payment_type").orNull(sale.paymentMethod);
  out.key("payment_date").orNull(sale.paymentDateMs);
  out.key("payment_ref").orNull(sale.paymentRef);
  out.key("delivery_date");
  tradeField(&TradeOrderRow::deliveryDate);
  out.key("delivery_status");
  tradeField(&TradeOrderRow::deliveryStatus);
  out.key("delivery_type");
  tradeField(&TradeOrderRow::deliveryType);
  out.key("delivery_address");
  tradeField(&TradeOrderRow::deliveryAddress);
  out.key("orderDetails").beginArray();
  // `trade` is tested first because it is null for a counter sale, whose supplier figures are
  // always shown.
  for (const auto& line : sale.lines) writeLine(out, line, sale, trade && trade->supplierFiguresHidden);
  out.endArray();
  // raw puts the text in as it stands, so `branch` and both parties must already be complete JSON.
  out.key("branch").raw(branch);
  out.key("ordered_by").raw(trade ? trade->orderedBy : "null");
  out.key("ordered_to").raw(trade ? trade->orderedTo : "null");
  out.endObject();
}

// The branch is turned into text once and reused for each sale, since it is the same for the whole
// page.
std::string salesAnswer(const std::vector<SaleRow>& sales, const Json& branch, int utcOffsetMinutes) {
  const std::string branchText = dumpedJson(branch);
  std::size_t lines = 0;
  for (const auto& sale : sales) lines += sale.lines.size();
  std::string body;
  // An estimate that spares repeated growth, not a limit: the string still grows if it falls
  // short. Two sales with three lines in all and a branch text of 400 bytes reserve 2 * 1000 + 3 *
  // 1200 + 2 = 5602 bytes, the last 2 for the array's brackets.
  body.reserve(sales.size() * (branchText.size() + 600) + lines * kSaleLineBytes + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& sale : sales) writeSale(out, sale, branchText, utcOffsetMinutes);
  out.endArray();
  return body;
}

}  // namespace selvarinex::server
