/*
 * Reads a counter sale from its JSON body and checks that its figures agree. The work comes in
 * stages: readSaleRequest settles kinds, required fields and the number of lines, and the caller
 * then runs checkSaleLine once it has found each product's name for the messages. checkSaleSums
 * comes last, as it adds up line totals that checkSaleLine has already bounded. Amounts are held
 * as whole cents, so the comparisons are exact.
 */
#include "server/http/pos_sale.h"

#include "server/common/figure_limits.h"
#include "server/common/money.h"
#include "server/common/saturating.h"
#include "server/http/http_error.h"
#include "server/http/json_fields.h"
#include "server/http/till_fields.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// A counter sale is a basket, not a warehouse order.
constexpr std::size_t kMaxLines = 500;

// Amounts are JSON numbers here; a text that reads as one is still a wrong kind.
long long amount(const JsonFields& fields, std::string_view key) {
  const Json& value = fields.value(key);
  const auto cents = value.is_number() ? centsFromJson(value) : std::nullopt;
  if (!cents) throw HttpError::badRequest("Field '" + std::string(key) + "' must be an amount");
  return *cents;
}

// The payment is read below zero too: a discount above the total leaves one, and that discount is
// what the refusal names (checkSaleSums).
long long paymentCents(const JsonFields& fields) {
  // The sign is taken off before the conversion and put back after it: -5.00 is converted as 5.00
  // and becomes -500 cents.
  const Json& value = fields.value("payment_amount");
  if (value.is_number() && value < 0) {
    const auto cents = centsFromJson(Json(-value.get<double>()));
    if (!cents) throw HttpError::badRequest("Field 'payment_amount' must be an amount");
    return -*cents;
  }
  return amount(fields, "payment_amount");
}

// amountAboveHighest gives a text only when there is something to refuse, and that text is the
// answer's message.
void refuseAboveHighest(std::string_view what, long long cents) {
  if (const auto why = amountAboveHighest(what, cents)) throw HttpError::badRequest(*why);
}

SaleRequestLine readLine(const Json& element) {
  const JsonFields fields(element);
  fields.allowOnly({"product_id", "quantity", "item_price", "total_price", "stock_id"});
  SaleRequestLine line;
  line.productId = fields.optionalInteger("product_id");
  line.stockId = fields.integer("stock_id");
  // Only the id's range is judged here; whether the line is in the branch's stock is for the
  // caller to find out.
  if (line.stockId <= 0) throw HttpError::badRequest("Field 'stock_id' must name a stock line");
  line.quantity = fields.integer("quantity");
  line.itemPriceCents = amount(fields, "item_price");
  line.totalPriceCents = amount(fields, "total_price");
  return line;
}
}  // namespace

void checkSaleLine(const SaleRequestLine& line, const std::string& productName) {
  // Must come before the division below, which a quantity of 0 would break.
  if (line.quantity <= 0)
    throw HttpError::badRequest("The quantity of " + productName + " must be at least 1, not " +
                                std::to_string(line.quantity));
  if (const auto why = quantityAboveHighest("The quantity of " + productName, line.quantity))
    throw HttpError::badRequest(*why);
  refuseAboveHighest("The price of " + productName, line.itemPriceCents);
  // The total is then tested by remainder and quotient. At 250 cents times 3, a total of 750
  // leaves no remainder and gives 250. A total of 751 also divides to 250, and only its remainder
  // of 1 refuses it.
  refuseAboveHighest("The total of " + productName, line.totalPriceCents);
  // Divided rather than multiplied: a forged price times a large quantity must not overflow.
  if (line.totalPriceCents % line.quantity != 0 || line.totalPriceCents / line.quantity != line.itemPriceCents)
    throw HttpError::badRequest("The total of " + productName + " (" + shillings(line.totalPriceCents) +
                                ") is not its price (" + shillings(line.itemPriceCents) + ") times its quantity (" +
                                std::to_string(line.quantity) + ")");
}

SaleRequest readSaleRequest(const Json& body) {
  const JsonFields fields(body);
  fields.allowOnly({"order_type", "payment_ref", "payment_status", "placed_by", "discount", "payment_method",
                    "payment_amount", "order_details", "client_sale_id", "sold_at", "sold_offline"});
  if (fields.text("order_type") != "POS") throw HttpError::badRequest("Field 'order_type' must be POS");
  SaleRequest sale;
  sale.clientSaleId = readClientSaleId(fields);
  sale.soldAtMs = readSoldAt(fields);
  // An absent flag means an ordinary online sale; has is asked first so that the field stays
  // optional.
  sale.soldOffline = fields.has("sold_offline") && fields.flag("sold_offline");
  if (sale.soldOffline && !sale.clientSaleId)
    throw HttpError::badRequest("A sale sold offline needs its 'client_sale_id', so it is recorded once");
  sale.paymentRef = fields.text("payment_ref", {100, true});
  sale.paymentStatus = fields.text("payment_status", {40, false});
  sale.paymentMethod = fields.text("payment_method", {40, true});
  // Who sold is the signed-in user; the name sent is checked for its kind only.
  fields.optionalText("placed_by", {200, true});

  const Json& details = fields.value("order_details");
  if (!details.is_array() || details.empty()) throw HttpError::badRequest("The sale has no items");
  // Checked before the lines are read, so an oversized list costs no parsing of its elements.
  // Exactly 500 lines pass.
  if (details.size() > kMaxLines)
    throw HttpError::badRequest("Too many items in one sale: " + std::to_string(details.size()) + ", at most " +
                                std::to_string(kMaxLines));
  for (const auto& element : details) sale.lines.push_back(readLine(element));
  // A missing discount counts as 0, while the payment must be present.
  sale.discountCents = fields.has("discount") ? amount(fields, "discount") : 0;
  sale.paymentAmountCents = paymentCents(fields);
  return sale;
}

void checkSaleSums(const SaleRequest& sale) {
  long long subtotal = 0;
  // A sum too large for the type stops at its limit instead of wrapping round to a small or
  // negative subtotal.
  for (const auto& line : sale.lines) subtotal = saturatingAdd(subtotal, line.totalPriceCents);
  refuseAboveHighest("The discount", sale.discountCents);
  // Comes before the payment check so that the discount is named as the cause: a discount of 1500
  // on a total of 1000 with -500 paid would otherwise add up.
  if (sale.discountCents > subtotal)
    throw HttpError::badRequest("The discount (" + shillings(sale.discountCents) + ") cannot be more than the total (" +
                                shillings(subtotal) + ")");
  refuseAboveHighest("The amount paid", sale.paymentAmountCents);
  // The discount is at most the subtotal by now, so the expected payment is zero or more and a
  // negative one never passes.
  if (sale.paymentAmountCents != subtotal - sale.discountCents)
    throw HttpError::badRequest("The amount paid (" + shillings(sale.paymentAmountCents) + ") is not the total (" +
                                shillings(subtotal) + ") less the discount (" + shillings(sale.discountCents) + ")");
}

}  // namespace selvarinex::server
