/*
 * Checks a new order in two stages before it is recorded. readPlaceRequest judges the body by
 * itself, without the store, and turns amounts into cents. checkedAgainstOffers then takes that
 * request and compares each line with what the supplier holds and charges, and the payment with
 * the sum. The second stage relies on the first having refused repeated products. Either stage
 * stops at the first fault with an HttpError 400 whose text is meant for the buyer.
 */
#include "server/http/order_place.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "server/common/figure_limits.h"
#include "server/common/money.h"
#include "server/common/saturating.h"
#include "server/http/http_error.h"
#include "server/http/json_fields.h"
#include "server/http/pos_sale.h"
#include "server/store/order_stock_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

constexpr std::size_t kMostOrderLines = 500;

// Amounts the buying screen computes in floating point: read to the nearest cent, so a figure
// within half a cent of the true one reads as it.
long long orderAmount(const JsonFields& fields, std::string_view key) {
  const Json& value = fields.value(key);
  // The kind is tested first because reading a double from a non-number throws. The upper bound
  // keeps the amount in cents at 1e16 or less, well inside a long long.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
      value.get<double>() > 1e14)
    throw HttpError::badRequest("Field '" + std::string(key) + "' must be an amount");
  // Whole numbers are multiplied exactly. A computed 30.299999999999997 becomes 3,030 cents, where
  // cutting off the fraction would give 3,029.
  return value.is_number_integer() ? value.get<long long>() * 100 : std::llround(value.get<double>() * 100.0);
}

constexpr long long kFurthestDeliveryDays = 300;
constexpr long long kDayMs = 24LL * 3600 * 1000;

// The match is exact, case included. The allowed list is walked again for the message only when
// nothing matched.
std::string oneOf(const std::string& value, std::initializer_list<const char*> allowed, const std::string& what) {
  for (const char* choice : allowed)
    if (value == choice) return value;
  std::string names;
  for (const char* choice : allowed) names += (names.empty() ? "" : ", ") + std::string(choice);
  throw HttpError::badRequest(what + " must be one of " + names + ", not \"" + value + "\"");
}

// "2026-1-5" or "2026-01-05": a real calendar day, from the shop's today to 300 days ahead.
std::string deliveryDate(const std::string& text, long long nowMs, int utcOffsetMinutes) {
  int year = 0;
  unsigned month = 0, day = 0;
  int consumed = 0;
  // The consumed count must equal the text's length, so "2026-1-5x" fails: three numbers are read,
  // but 8 of its 9 characters. Spaces and plus signs are looked for separately because sscanf
  // would accept them before a number.
  const bool read = std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &year, &month, &day, &consumed) == 3 &&
                    consumed == static_cast<int>(text.size()) && text.find_first_of(" +") == std::string::npos;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  // ok() refuses days the calendar lacks, such as 30 February, and the lower bound on the year
  // refuses short forms such as "26-1-5".
  if (!read || year < 1000 || !date.ok())
    throw HttpError::badRequest("The delivery date \"" + text + "\" is not a date (year-month-day)");
  const long long days = std::chrono::sys_days(date).time_since_epoch().count();
  // Shifted to the shop's clock before the day is cut: at 22:30 UTC with an offset of 180 minutes
  // it is already 01:30 tomorrow, so the UTC date counts as passed.
  const long long localMs = nowMs + utcOffsetMinutes * 60LL * 1000;
  // Rounds down for times before 1970 too: -1 ms gives day -1, where plain division would give 0.
  const long long today = localMs >= 0 ? localMs / kDayMs : -((-localMs + kDayMs - 1) / kDayMs);
  if (days < today) throw HttpError::badRequest("The delivery date " + text + " has passed; choose today or later");
  if (days > today + kFurthestDeliveryDays)
    throw HttpError::badRequest("The delivery date " + text + " is more than " +
                                std::to_string(kFurthestDeliveryDays) + " days ahead");
  // The text is returned as sent, so "2026-1-5" is not padded with zeros.
  return text;
}

// Any integer passes as the quantity here; its bounds are left to checkSaleLine, which is given
// the product's name for the message.
PlacedLine readPlacedLine(const Json& element) {
  if (!element.is_object()) throw HttpError::badRequest("Each item of the order must be an object");
  const JsonFields fields(element);
  fields.allowOnly({"product_id", "quantity", "item_price", "total_price"});
  PlacedLine line;
  line.productId = fields.integer("product_id");
  if (line.productId <= 0) throw HttpError::badRequest("Field 'product_id' must name a product");
  line.quantity = fields.integer("quantity");
  line.itemPriceCents = orderAmount(fields, "item_price");
  line.totalPriceCents = orderAmount(fields, "total_price");
  return line;
}
}  // namespace

PlaceRequest readPlaceRequest(const Json& body, long long nowMs, int utcOffsetMinutes) {
  const JsonFields fields(body);
  fields.allowOnly({"order_type", "payment_amount", "payment_type", "payment_ref", "delivery_date", "delivery_period",
                    "delivery_type", "ordered_to", "order_details"});
  // Required and checked, but not carried into the request.
  if (fields.text("order_type") != "MOBILE") throw HttpError::badRequest("Field 'order_type' must be MOBILE");
  PlaceRequest request;
  if (!fields.has("ordered_to")) throw HttpError::badRequest("Choose the supplier to order from");
  request.supplierId = fields.integer("ordered_to");
  request.paymentMethod = oneOf(fields.text("payment_type", {40, false}), {"MPESA", "CEDIT"}, "The payment type");
  request.paymentRef = fields.text("payment_ref", {100, true});
  request.deliveryDate = deliveryDate(fields.text("delivery_date", {40, false}), nowMs, utcOffsetMinutes);
  request.deliveryPeriod = oneOf(fields.text("delivery_period", {40, false}), {"MORNING", "MID DAY", "AFTERNOON"},
                                 "The delivery time");
  request.deliveryType = fields.text("delivery_type", {40, true});

  const Json& details = fields.value("order_details");
  if (!details.is_array() || details.empty()) throw HttpError::badRequest("The order has no items");
  if (details.size() > kMostOrderLines)
    throw HttpError::badRequest("Too many items in one order: " + std::to_string(details.size()) + ", at most " +
                                std::to_string(kMostOrderLines));
  // Repeats must be refused here because checkedAgainstOffers compares each line with the
  // available units separately: two lines of 6 against 10 units would both pass.
  std::set<Id> products;
  for (const auto& element : details) {
    request.lines.push_back(readPlacedLine(element));
    if (!products.insert(request.lines.back().productId).second)
      throw HttpError::badRequest("Product " + std::to_string(request.lines.back().productId) +
                                  " is in the order twice; order it once with the whole quantity");
  }
  // Read as a plain amount; whether it fits the items is decided in checkedAgainstOffers, once the
  // VAT is known.
  request.paymentAmountCents = orderAmount(fields, "payment_amount");
  return request;
}

std::vector<NewTradeLine> checkedAgainstOffers(const PlaceRequest& request, OrderStockStore& stock,
                                               const std::string& supplierName) {
  std::vector<NewTradeLine> lines;
  long long subtotal = 0;
  long long vat = 0;
  for (const auto& wanted : request.lines) {
    const auto offer = stock.offer(request.supplierId, wanted.productId);
    // The product's name is looked up just for the message, with the id standing in when there is
    // none.
    if (!offer) {
      const auto name = stock.productName(wanted.productId);
      throw HttpError::badRequest(supplierName + " has no " +
                                  (name ? *name : "product " + std::to_string(wanted.productId)) + " in stock");
    }
    const std::string& name = offer->productName;
    // The figures' own checks (bounds, total = price x quantity) are the counter's.
    checkSaleLine({wanted.productId, 0, wanted.quantity, wanted.itemPriceCents, wanted.totalPriceCents}, name);
    // The price is optional, so this test has to come before the comparison below reads it.
    if (!offer->priceCents) throw HttpError::badRequest(supplierName + " has no price for " + name + " yet");
    // Compares with the units at the time of ordering. OrderMoves::accept takes them from stock
    // later and can still find too few.
    if (offer->availableUnits < wanted.quantity)
      throw HttpError::badRequest("Only " + std::to_string(offer->availableUnits) + " of " + name + " available at " +
                                  supplierName + ", not " + std::to_string(wanted.quantity));
    // Cents must match exactly, so the price recorded is the supplier's current one and a buyer
    // with an outdated screen is told the new figure.
    if (*offer->priceCents != wanted.itemPriceCents)
      throw HttpError::badRequest("The price of " + name + " is now " + shillings(*offer->priceCents) + ", not " +
                                  shillings(wanted.itemPriceCents) + "; refresh the products and try again");
    subtotal = saturatingAdd(subtotal, wanted.totalPriceCents);
    // The tax comes from the offer, not from the request. For 3 units at 1,000 cents with 160
    // cents of tax, the subtotal is 3,000 and the VAT 480, so the payment must be 3,480.
    vat = saturatingAdd(vat, saturated(static_cast<__int128>(offer->unitTaxCents) * wanted.quantity));
    // The offer's stock id goes with the line, tying it to the supplier's stock line it was
    // checked against.
    lines.push_back({offer->stockId, wanted.productId, wanted.quantity, wanted.itemPriceCents, offer->unitTaxCents,
                     wanted.totalPriceCents});
  }
  if (const auto why = amountAboveHighest("The amount to pay", request.paymentAmountCents))
    throw HttpError::badRequest(*why);
  if (request.paymentAmountCents != saturatingAdd(subtotal, vat))
    throw HttpError::badRequest("The amount to pay (" + shillings(request.paymentAmountCents) +
                                ") is not the items' total (" + shillings(subtotal) + ") plus VAT (" + shillings(vat) +
                                ")");
  return lines;
}

}  // namespace selvarinex::server
